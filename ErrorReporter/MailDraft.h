#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ErrorReporter {

// An e-mail for the user's mail program to open as a draft. A value; any thread.
struct MailDraft {
    QString recipient;
    QString subject;
    // Put before the body where the mail program takes the draft directly; left out of a mailto: address.
    std::optional<QString> header;
    QString body;
    // Absolute paths of files to attach.
    QStringList attachments;
};

} // namespace ErrorReporter
