#include "Penmark/Shell/Reporting/PMKLogFilesDraft.h"

#include "Platform/Logging/ApplicationLog.h"

#include <QDir>

PMKLogFilesDraft::PMKLogFilesDraft(Infos infos, ErrorReporter::MailDrafter drafter,
                                   ErrorReporter::ReportByHand byHand)
    : infos_(std::move(infos)), drafter_(std::move(drafter)), byHand_(std::move(byHand)) {}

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
        QDir(byHand_.logFolder()).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        files << entry.absoluteFilePath();
    }
    return files;
}

ErrorReporter::MailDrafter::Outcome PMKLogFilesDraft::send() const {
    ErrorReporter::MailDraft draft;
    draft.recipient = byHand_.supportAddress();
    draft.subject = subject(infos_);
    draft.body =
        QStringLiteral("(Add your problem description here and on which day the problem occurred.)\n\n");
    draft.attachments = logFiles();
    // xdg-email that finds no mail program ends with status 3 after it started: told then.
    const auto outcome = drafter_.compose(draft, [byHand = byHand_] { byHand.tellUser(); });
    if (outcome == ErrorReporter::MailDrafter::Outcome::mailtoWithoutAttachments) {
        // The draft lacks the files: the folder to attach them from (its failure is logged).
        static_cast<void>(byHand_.openLogFolder());
    } else if (outcome == ErrorReporter::MailDrafter::Outcome::failed) {
        byHand_.tellUser();
    }
    return outcome;
}
