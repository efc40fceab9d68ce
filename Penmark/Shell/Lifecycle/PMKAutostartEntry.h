#pragma once

#include "Penmark/Shell/Lifecycle/PMKLaunchesAtLogin.h"
#include "Platform/LoginItem/LoginItem.h"

#include <QCoreApplication>

// Starting at login through the desktop's autostart entry, for the launch-at-login question. Main thread
// only.
class PMKAutostartEntry : public PMKLaunchesAtLogin {
    Q_DECLARE_TR_FUNCTIONS(PMKAutostartEntry)

public:
    explicit PMKAutostartEntry(LoginItem loginItem);

    bool isEnabled() const override;
    [[nodiscard]] bool setEnabled(bool enabled, QString* failure) override;

private:
    LoginItem loginItem_;
};
