#pragma once

#include <QString>

// Starting Penmark when the user logs in (the desktop's autostart entry). Main thread only.
class PMKLaunchesAtLogin {
public:
    virtual ~PMKLaunchesAtLogin() = default;
    virtual bool isEnabled() const = 0;
    // Answers whether the change was made; `failure` (when given) then says why not.
    [[nodiscard]] virtual bool setEnabled(bool enabled, QString* failure) = 0;
};
