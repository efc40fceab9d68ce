#pragma once

#include "ErrorReporter/Report.h"
#include "ErrorReporter/ReportedError.h"

#include <QString>
#include <variant>

namespace ErrorReporter {

// What an error alert reports: an error alone, or a report. A value; any thread.
class Reportable {
public:
    explicit Reportable(ReportedError error) : value_(std::move(error)) {}
    explicit Reportable(Report report) : value_(std::move(report)) {}

    const std::variant<ReportedError, Report>& value() const { return value_; }

    // The sentence for the user: the error's description; for a report, followed by a line break and
    // the additional info when there is some.
    QString description() const;
    // The error's full textual form; "()" for a report.
    QString debugDescription() const;

    bool operator==(const Reportable& other) const = default;

private:
    std::variant<ReportedError, Report> value_;
};

} // namespace ErrorReporter
