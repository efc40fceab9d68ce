#include "Penmark/Shell/Reporting/AppErrorHandler.h"

#include "ErrorReporter/ErrorAlert.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Ledgerline/Util/ReportError.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <QThread>
#include <spdlog/spdlog.h>

namespace {

// Reports remembered as shown; beyond this many the memory starts afresh.
constexpr qsizetype rememberedReportLimit = 256;

QString reportKey(const ErrorReporter::ReportedError& error) {
    return error.description + QChar(u'\0') + error.debugDescription;
}

} // namespace

struct AppErrorHandler::AlertState {
    AlertPresenter presenter;
    // Main thread only, like the alerts.
    bool alertOpen = false;
    QSet<QString> shownReports;
};

AppErrorHandler::AppErrorHandler(std::shared_ptr<ErrorReporter::ReportEmailer> emailer,
                                 ErrorReporter::ReportByHand byHand)
    : AppErrorHandler(AlertPresenter(
          // The open alert, kept by the presenter until it closes.
          [emailer, byHand = std::move(byHand), open = std::make_shared<std::unique_ptr<QDialog>>()](
              const ErrorReporter::ReportedError& error, std::function<void()> closed) {
              // A program without windows (a command-line tool) only logs.
              if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
                  closed();
                  return;
              }
              const ErrorReporter::ErrorAlert alert(ErrorReporter::Reportable(error), *emailer, byHand);
              *open = alert.showWithoutTakingFocus([held = std::weak_ptr(open), closed = std::move(closed)] {
                  // The alert's own signal is running: it goes once that is over.
                  if (const auto slot = held.lock(); slot && *slot) {
                      slot->release()->deleteLater();
                  }
                  closed();
              });
          })) {
    if (!emailer) {
        programStop(QStringLiteral("The error handler was made without a report emailer"));
    }
}

AppErrorHandler::AppErrorHandler(AlertPresenter presenter) : state_(std::make_shared<AlertState>()) {
    state_->presenter = std::move(presenter);
}

AppErrorHandler::~AppErrorHandler() = default;

void AppErrorHandler::handle(const std::exception* error) {
    ErrorHandler::handle(error);
    if (error == nullptr) {
        return;
    }
    ErrorReporter::ReportedError reported = reportedError(*error);
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    if (QThread::currentThread() == application->thread()) {
        presentOnMainThread(state_, std::move(reported));
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [state = state_, reported = std::move(reported)] { presentOnMainThread(state, reported); },
        Qt::QueuedConnection);
}

void AppErrorHandler::presentOnMainThread(const std::shared_ptr<AlertState>& state,
                                          ErrorReporter::ReportedError error) {
    if (state->alertOpen) {
        spdlog::info("An error alert is open already; the error above is only logged");
        return;
    }
    const QString key = reportKey(error);
    if (state->shownReports.contains(key)) {
        spdlog::info("The error above was shown before; it is only logged");
        return;
    }
    if (state->shownReports.size() >= rememberedReportLimit) {
        state->shownReports.clear();
    }
    state->shownReports.insert(key);
    state->alertOpen = true;
    state->presenter(error, [state] { state->alertOpen = false; });
}

ErrorReporter::ReportedError AppErrorHandler::reportedError(const std::exception& error) {
    if (const auto* report = dynamic_cast<const Ledgerline::ReportError*>(&error)) {
        return {report->localizedDescription(), report->description()};
    }
    if (const auto* applicationError = dynamic_cast<const Ledgerline::ApplicationError*>(&error)) {
        return {applicationError->description(), applicationError->description()};
    }
    const QString text = QString::fromUtf8(error.what());
    return {text, text};
}
