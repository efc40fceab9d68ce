#pragma once

#include "ErrorReporter/MailDrafter.h"
#include "Platform/Bundle/Infos.h"

#include <QString>
#include <QStringList>

// The "send log files" command: an e-mail draft to the support address with the files of the log folder
// attached. Where the draft cannot carry attachments (no xdg-email), the log folder is opened as well so
// that the user can attach the files by hand. Main thread only.
class PMKLogFilesDraft {
public:
    // defaultRecipient: used when the information list has no "SupportEmail".
    // openFolder: shows a folder in the file manager, answering whether it could.
    PMKLogFilesDraft(Infos infos, QString defaultRecipient, ErrorReporter::MailDrafter drafter,
                     QString logFolder, ErrorReporter::MailDrafter::UrlOpener openFolder);

    // $XDG_STATE_HOME/Penmark/logs (~/.local/state/Penmark/logs when the variable is unset).
    static QString standardLogFolder();

    // "Penmark Log Files (v<version> b<build>)", "?" for either that is missing.
    static QString subject(const Infos& infos);

    // The plain files of the log folder in name order (links are not followed).
    QStringList logFiles() const;

    [[nodiscard]] ErrorReporter::MailDrafter::Outcome send() const;

private:
    Infos infos_;
    QString defaultRecipient_;
    ErrorReporter::MailDrafter drafter_;
    QString logFolder_;
    ErrorReporter::MailDrafter::UrlOpener openFolder_;
};
