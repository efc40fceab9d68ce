#pragma once

#include "Penmark/Shell/Lifecycle/PMKLaunchesAtLogin.h"
#include "Platform/Defaults/PenmarkSettings.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

class QMessageBox;

// The question, asked once at the first launch, whether Penmark should start at login. It is not asked
// when starting at login is already on. When the user agreed but starting at login could not be switched
// on, the user is told why, the failure is logged, and the question comes again at the next launch.
// Neither waits: the question stays open beside the running agent (counting, the tray, the hand-over)
// until it is answered, and a start that ends before the answer asks again next time. Changing the
// setting later belongs to the preferences. Main thread only.
class LoginLaunchSettings {
    Q_DECLARE_TR_FUNCTIONS(LoginLaunchSettings)

public:
    enum class Answer { addToLoginItems, cancel };
    using Answered = std::function<void(Answer)>;
    // Asks and returns at once; answered is called once with the answer, if one comes.
    using Question = std::function<void(Answered answered)>;
    using FailureReport = std::function<void(const QString& reason)>;

    // loginItem is required. Without ask or reportFailure, the alerts below are shown (the main program).
    LoginLaunchSettings(PenmarkSettings settings, std::unique_ptr<PMKLaunchesAtLogin> loginItem,
                        Question ask = {}, FailureReport reportFailure = {});
    ~LoginLaunchSettings();

    LoginLaunchSettings(const LoginLaunchSettings&) = delete;
    LoginLaunchSettings& operator=(const LoginLaunchSettings&) = delete;

    void askIfNeeded();

    // The alerts while they are open (or after), for tests: "Start Penmark at login?" with "Start at
    // Login" and "Cancel" (object names "loginLaunchQuestion", "addToLoginItems" and "cancel"; closing it
    // is Cancel), and the failure ("loginLaunchFailure"). Both are ordinary windows, not modal, shown
    // without taking the keyboard and without a default button, so that typing elsewhere never answers
    // them.
    QMessageBox* questionAlert() const { return questionAlert_.get(); }
    QMessageBox* failureAlert() const { return failureAlert_.get(); }

private:
    void answer(Answer answer);
    void askWithAlert(const Answered& answered);
    void reportWithAlert(const QString& reason);

    PenmarkSettings settings_;
    std::unique_ptr<PMKLaunchesAtLogin> loginItem_;
    Question ask_;
    FailureReport reportFailure_;
    std::unique_ptr<QMessageBox> questionAlert_;
    std::unique_ptr<QMessageBox> failureAlert_;
};
