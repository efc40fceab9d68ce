#include "Penmark/Shell/Reporting/PMKLogFilesDraft.h"

#include "Platform/Logging/ApplicationLog.h"

#include <QDir>
#include <QUrl>
#include <spdlog/spdlog.h>

PMKLogFilesDraft::PMKLogFilesDraft(Infos infos, QString defaultRecipient, ErrorReporter::MailDrafter drafter,
                                   QString logFolder, ErrorReporter::MailDrafter::UrlOpener openFolder)
    : infos_(std::move(infos)), defaultRecipient_(std::move(defaultRecipient)), drafter_(std::move(drafter)),
      logFolder_(std::move(logFolder)), openFolder_(std::move(openFolder)) {}

QString PMKLogFilesDraft::standardLogFolder() {
    return ApplicationLog::standardLogFolder();
}

QString PMKLogFilesDraft::subject(const Infos& infos) {
    return QStringLiteral("Penmark Log Files (v%1 b%2)")
        .arg(infos.string(InfoPlistKey::shortVersionString).value_or(QStringLiteral("?")),
             infos.string(InfoPlistKey::bundleVersion).value_or(QStringLiteral("?")));
}

QStringList PMKLogFilesDraft::logFiles() const {
    QStringList files;
    const QFileInfoList entries =
        QDir(logFolder_).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        files << entry.absoluteFilePath();
    }
    return files;
}

ErrorReporter::MailDrafter::Outcome PMKLogFilesDraft::send() const {
    ErrorReporter::MailDraft draft;
    draft.recipient = infos_.string(InfoPlistKey::supportEmail).value_or(defaultRecipient_);
    draft.subject = subject(infos_);
    draft.body =
        QStringLiteral("(Add your problem description here and on which day the problem occurred.)\n\n");
    draft.attachments = logFiles();
    const auto outcome = drafter_.compose(draft);
    if (outcome == ErrorReporter::MailDrafter::Outcome::mailtoWithoutAttachments ||
        outcome == ErrorReporter::MailDrafter::Outcome::failed) {
        if (!openFolder_(QUrl::fromLocalFile(logFolder_))) {
            spdlog::warn("The log folder {} could not be shown", logFolder_.toStdString());
        }
    }
    return outcome;
}
