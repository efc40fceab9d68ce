#pragma once

#include "ErrorReporter/MailDraft.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace ErrorReporter {

// Opens e-mail drafts in the user's mail program through xdg-email, started with an argument list (no
// shell ever reads the texts) and followed to its exit status without blocking. Without xdg-email the draft
// becomes a mailto: address that the desktop opens; such an address carries no attachments. Main thread only.
class MailDrafter {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    enum class Outcome {
        mailProgram,              // xdg-email took the whole draft
        mailtoWithoutAttachments, // a mailto: address was opened; its draft lacks the attachments
        mailto,                   // a mailto: address was opened
        failed,                   // nothing could be opened (logged)
    };

    // program: the xdg-email program, looked up on PATH at each draft when it is a bare name.
    // openUrl: opens a mailto: address, answering whether it could.
    MailDrafter(QString program, UrlOpener openUrl);

    // xdg-email from PATH, with the desktop opening mailto: addresses.
    static MailDrafter forDesktop();

    // Told, later and on the main thread, that xdg-email took the draft but opened nothing (it ends with
    // status 3 when this desktop has no mail program).
    using FailedLater = std::function<void()>;

    // mailProgram says xdg-email was started; whether it opened a draft is known only when it ends
    // (logged, and failedLater called when it did not).
    Outcome compose(const MailDraft& draft, FailedLater failedLater = {}) const;

    // The arguments given to xdg-email: --utf8, --subject, --body, one --attach per file, the recipient.
    static QStringList xdgEmailArguments(const MailDraft& draft);
    // mailto:<recipient>?subject=...&body=... with subject and body each percent-encoded on their own,
    // so that no "&", "=" or "+" in them can start another field. Invalid when it cannot be formed.
    static QUrl mailtoUrl(const MailDraft& draft);

private:
    QString program_;
    UrlOpener openUrl_;
};

} // namespace ErrorReporter
