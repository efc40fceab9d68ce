#pragma once

#include <QDateTime>
#include <functional>

namespace Analytics {

// Reports the range of dates the user picked. Main thread only.
class DateRangeEventSource {
public:
    using DidChangeDateRange = std::function<void(const QDateTime& startDate, const QDateTime& endDate)>;
    virtual ~DateRangeEventSource() = default;
    virtual void setDidChangeDateRange(DidChangeDateRange handler) = 0;
};

} // namespace Analytics
