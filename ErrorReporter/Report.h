#pragma once

#include "ErrorReporter/ReportedError.h"

#include <QString>
#include <optional>

namespace ErrorReporter {

// An error with an optional explanation of what was going on. A value; any thread.
struct Report {
    ReportedError error;
    std::optional<QString> additionalInfo;

    bool operator==(const Report& other) const = default;
};

} // namespace ErrorReporter
