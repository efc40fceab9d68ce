#pragma once

#include "ErrorReporter/MailDrafter.h"
#include "ErrorReporter/ReportByHand.h"
#include "Platform/Bundle/Infos.h"

#include <QString>
#include <QStringList>

// The "send log files" command: an e-mail draft to the support address with the files of the log folder
// attached. Where the draft cannot carry attachments (no xdg-email), the log folder is opened as well so
// that the user can attach the files by hand; where no draft can be opened at all (no mail program), the
// user is told so in a message and the log folder is opened. Main thread only.
class PMKLogFilesDraft {
public:
    // byHand: the log folder, and the support address the draft goes to.
    PMKLogFilesDraft(Infos infos, ErrorReporter::MailDrafter drafter, ErrorReporter::ReportByHand byHand);

    // $XDG_STATE_HOME/Penmark/logs (~/.local/state/Penmark/logs when the variable is unset).
    static QString standardLogFolder();

    // "Penmark Log Files (v<version> b<build>)", "?" for either that is missing.
    static QString subject(const Infos& infos);

    // The plain files of the log folder in name order (links are not followed).
    QStringList logFiles() const;

    [[nodiscard]] ErrorReporter::MailDrafter::Outcome send() const;

private:
    Infos infos_;
    ErrorReporter::MailDrafter drafter_;
    ErrorReporter::ReportByHand byHand_;
};
