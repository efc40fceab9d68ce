#pragma once

#include <QString>

namespace ErrorReporter {

// An error as it is reported: the sentence shown to the user and the full textual form (domain, code
// and details) that goes into a report. A value; any thread.
struct ReportedError {
    QString description;
    QString debugDescription;

    bool operator==(const ReportedError& other) const = default;
};

} // namespace ErrorReporter
