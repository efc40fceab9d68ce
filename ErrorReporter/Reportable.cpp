#include "ErrorReporter/Reportable.h"

namespace ErrorReporter {

QString Reportable::description() const {
    if (const auto* report = std::get_if<Report>(&value_)) {
        if (report->additionalInfo) {
            return report->error.description + QStringLiteral("\n") + *report->additionalInfo;
        }
        return report->error.description;
    }
    return std::get<ReportedError>(value_).description;
}

QString Reportable::debugDescription() const {
    if (std::holds_alternative<Report>(value_)) {
        return QStringLiteral("()");
    }
    return std::get<ReportedError>(value_).debugDescription;
}

} // namespace ErrorReporter
