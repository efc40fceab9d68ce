#pragma once

#include "Platform/IconFile/IconImage.h"

#include <QString>
#include <optional>

// How an application takes part in the desktop. Regular applications have windows in the task bar.
enum class ActivationPolicy : int {
    Regular = 0,
    Accessory = 1,
    Prohibited = 2,
};

// A running application as the workspace sees it. Any thread (a value).
struct RunningApplication {
    QString localizedName;
    std::optional<QString> bundleIdentifier; // the desktop-file id, when one is known
    IconImage icon;
    ActivationPolicy activationPolicy = ActivationPolicy::Regular;
    qint64 processIdentifier = 0;

    // The bundle identifier, or the localised name when there is none.
    QString safeIdentifierFallback() const { return bundleIdentifier.value_or(localizedName); }
};
