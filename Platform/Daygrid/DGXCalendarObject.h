#pragma once

#include <QString>

// What a calendar cell shows for its day: the day's number and a short line below it (empty for none).
// Main thread only.
class DGXCalendarObject {
public:
    virtual ~DGXCalendarObject() = default;
    virtual QString cellDayText() const = 0;
    virtual QString cellDetailText() const = 0;
};
