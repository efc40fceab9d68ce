#pragma once

#include "Penmark/Shell/Lifecycle/PMKLaunchesAtLogin.h"
#include "Platform/Defaults/PenmarkSettings.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

class QWidget;

// The question, asked once at the first launch, whether Penmark should start at login. It is not asked
// when starting at login is already on. When the user agreed but starting at login could not be switched
// on, the user is told why, the failure is logged, and the question comes again at the next launch.
// Changing the setting later belongs to the preferences. Main thread only.
class LoginLaunchSettings {
    Q_DECLARE_TR_FUNCTIONS(LoginLaunchSettings)

public:
    enum class Answer { addToLoginItems, cancel };
    using Question = std::function<Answer()>;
    using FailureReport = std::function<void(const QString& reason)>;

    // All required. Main program: askWithAlert and reportWithAlert.
    LoginLaunchSettings(PenmarkSettings settings, std::unique_ptr<PMKLaunchesAtLogin> loginItem, Question ask,
                        FailureReport reportFailure);

    void askIfNeeded();

    // The modal question: "Add Penmark to login items?" with "Add to Login Items" and "Cancel"
    // (object names "addToLoginItems" and "cancel"); closing it is Cancel.
    static Answer askWithAlert(QWidget* parent = nullptr);
    static void reportWithAlert(const QString& reason, QWidget* parent = nullptr);

private:
    PenmarkSettings settings_;
    std::unique_ptr<PMKLaunchesAtLogin> loginItem_;
    Question ask_;
    FailureReport reportFailure_;
};
