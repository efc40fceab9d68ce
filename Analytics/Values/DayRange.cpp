#include "Analytics/Values/DayRange.h"

#include "Platform/Diagnostics/ProgramStop.h"

namespace Analytics {

DayRange::DayRange(Day lowerBound, Day upperBound) : lower_(lowerBound), upper_(upperBound) {
    if (upper_ < lower_) {
        programStop(QStringLiteral("A day range cannot end before it starts."));
    }
}

std::optional<DayRange> DayRange::make(Day lowerBound, Day upperBound) {
    if (upperBound < lowerBound) {
        return std::nullopt;
    }
    return DayRange(lowerBound, upperBound);
}

QString DayRange::description() const {
    return QLatin1Char('(') + lower_.description() + QStringLiteral("...") + upper_.description() +
           QLatin1Char(')');
}

} // namespace Analytics
