#include "ErrorReporter/MailDrafter.h"

#include "Platform/Workspace/FileViewer/HelperProcess.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <spdlog/spdlog.h>

namespace ErrorReporter {

MailDrafter::MailDrafter(QString program, UrlOpener openUrl)
    : program_(std::move(program)), openUrl_(std::move(openUrl)) {}

MailDrafter MailDrafter::forDesktop() {
    return MailDrafter(QStringLiteral("xdg-email"),
                       [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

MailDrafter::Outcome MailDrafter::compose(const MailDraft& draft, FailedLater failedLater) const {
    const QString program =
        QFileInfo(program_).isAbsolute() ? program_ : QStandardPaths::findExecutable(program_);
    if (!program.isEmpty()) {
        const auto attachments = draft.attachments.size();
        if (HelperProcess::start(
                program, xdgEmailArguments(draft),
                [program, attachments, failedLater = std::move(failedLater)](bool opened) {
                    if (opened) {
                        spdlog::info("Opened an e-mail draft with {} attachment(s) through {}", attachments,
                                     program.toStdString());
                        return;
                    }
                    spdlog::warn("{} opened no e-mail draft: no mail program on this desktop "
                                 "took it",
                                 program.toStdString());
                    if (failedLater) {
                        failedLater();
                    }
                })) {
            return Outcome::mailProgram;
        }
        spdlog::warn("{} could not be started; trying a mailto: address", program.toStdString());
    }
    const QUrl url = mailtoUrl(draft);
    if (!url.isValid()) {
        spdlog::error("The e-mail draft cannot be written as a mailto: address");
        return Outcome::failed;
    }
    if (!openUrl_(url)) {
        spdlog::error("No program on this desktop opens mailto: addresses; the e-mail draft was not opened");
        return Outcome::failed;
    }
    return draft.attachments.isEmpty() ? Outcome::mailto : Outcome::mailtoWithoutAttachments;
}

QStringList MailDrafter::xdgEmailArguments(const MailDraft& draft) {
    QString body = draft.body;
    if (draft.header) {
        body = *draft.header + QStringLiteral("\n\n") + body;
    }
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), draft.subject,
                          QStringLiteral("--body"), body};
    for (const QString& file : draft.attachments) {
        arguments << QStringLiteral("--attach") << file;
    }
    arguments << draft.recipient;
    return arguments;
}

QUrl MailDrafter::mailtoUrl(const MailDraft& draft) {
    // Line breaks in a mailto: body are CR LF.
    QString body = draft.body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray encoded = QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(draft.recipient, "@") +
                               QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(draft.subject) +
                               QByteArrayLiteral("&body=") + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

} // namespace ErrorReporter
