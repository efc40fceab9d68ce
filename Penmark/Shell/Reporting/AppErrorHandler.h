#pragma once

#include "ErrorReporter/ReportByHand.h"
#include "ErrorReporter/ReportEmailer.h"
#include "ErrorReporter/ReportedError.h"
#include "Ledgerline/Util/ErrorHandler.h"

#include <functional>
#include <memory>

// The program's handler for the errors of the file-monitoring libraries: logs each one at once, on the
// calling thread, then shows the error alert on the main thread. One alert at a time: a report that
// arrives while an alert is open, or that was shown before in this run (an unreadable file fails again
// at every refresh), is logged only. Any thread; the alert state is touched on the main thread only.
// Shared (std::shared_ptr) with the file-monitoring module, which reports through it from its store
// thread.
class AppErrorHandler : public Ledgerline::ErrorHandler {
public:
    // Shows one alert for the error; calls closed once the alert was answered or closed (at once, or
    // later for an alert that stays up while the user goes on working).
    using AlertPresenter =
        std::function<void(const ErrorReporter::ReportedError&, std::function<void()> closed)>;

    // Alerts are the standard error alert with the emailer (required) drafting the reports, and byHand
    // offered when no draft can be opened. The errors come by themselves (a refresh in the background):
    // the alert takes no keyboard focus and has no default button.
    AppErrorHandler(std::shared_ptr<ErrorReporter::ReportEmailer> emailer,
                    ErrorReporter::ReportByHand byHand);
    // Alerts shown by a presenter of the caller's.
    explicit AppErrorHandler(AlertPresenter presenter);
    ~AppErrorHandler() override;

    using ErrorHandler::handle;
    void handle(const std::exception* error) override;

    // The error as the alert and reports show it; a library report keeps its message and details.
    static ErrorReporter::ReportedError reportedError(const std::exception& error);

private:
    struct AlertState;
    static void presentOnMainThread(const std::shared_ptr<AlertState>& state,
                                    ErrorReporter::ReportedError error);

    // Shared with the presentations queued to the main thread, which may run after this handler is gone.
    std::shared_ptr<AlertState> state_;
};
