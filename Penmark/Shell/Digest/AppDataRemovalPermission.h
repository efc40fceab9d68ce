#pragma once

#include "Platform/Defaults/UserDefaults.h"

#include <memory>

inline const QString PMKAskForConfirmationOnAppRemovalKey =
    QStringLiteral("PMKAskForConfirmationOnAppRemoval");

// Whether to ask before an application and its recorded days are removed (on unless turned off).
// Main thread only.
class AppDataRemovalPermission {
public:
    explicit AppDataRemovalPermission(std::shared_ptr<UserDefaults> userDefaults)
        : userDefaults_(std::move(userDefaults)) {}

    bool asksForConfirmation() const;
    void setAsksForConfirmation(bool asks);

private:
    std::shared_ptr<UserDefaults> userDefaults_;
};
