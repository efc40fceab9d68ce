#pragma once

#include "ErrorReporter/ReportByHand.h"
#include "ErrorReporter/ReportEmailer.h"
#include "ErrorReporter/Reportable.h"

#include <QSize>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPlainTextEdit;

namespace ErrorReporter {

// The modal alert that tells the user an operation failed, shows the error in a read-only text field
// to read and copy, and offers to draft a report e-mail. When no draft can be opened (no mail program on
// this desktop), the alert stays open and says so, shows the report and the log folder, and names the
// address to send them to. Main thread only.
class ErrorAlert {
public:
    // The emailer must outlive the alert. byHand: what is offered when no draft could be opened.
    ErrorAlert(Reportable reportable, ReportEmailer& emailer, ReportByHand byHand);

    // Runs the alert modally; when the user chooses "Report Problem", drafts the report with the header.
    // Answers whether a report was drafted.
    bool present(const std::optional<QString>& header = std::nullopt);
    // Shows the alert for an error that came by itself (a refresh in the background) while the user may
    // be typing elsewhere: it takes no keyboard focus from the application in front, is not modal, and has
    // no default button, so that no key typed elsewhere answers it. "Report Problem" drafts the report as
    // present() does; closed runs once the alert was answered or closed. The caller keeps the alert until
    // then.
    std::unique_ptr<QDialog> showWithoutTakingFocus(std::function<void()> closed) const;

    // The alert: title, explanation, the error text, "Report Problem" (default) and "Ignore and Continue"
    // (Escape or Ctrl+.), and "Details". Its buttons are named "reportProblemButton", "ignoreButton" and
    // "detailsButton"; the label that tells of a report that could not be drafted "reportByHandNotice".
    // "Report Problem" closes the alert once a draft was opened.
    std::unique_ptr<QDialog> makeAlert() const;
    // "Reported error: ", the description, a blank line and the full textual form.
    QPlainTextEdit* makeTextView(QSize size) const;

    const Reportable& reportable() const { return reportable_; }

private:
    std::unique_ptr<QDialog> makeAlert(const std::optional<QString>& header) const;
    [[nodiscard]] bool draftReport(const std::optional<QString>& header) const;

    Reportable reportable_;
    ReportEmailer& emailer_;
    ReportByHand byHand_;
};

} // namespace ErrorReporter
