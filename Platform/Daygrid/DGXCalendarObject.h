#pragma once

#include <QString>

// What a calendar cell shows for its day: the day's number and a short line below it (empty for none).
// Main thread only. Shared: the provider may keep the objects it hands out, the grid keeps them until it
// reloads, and the detail view of the selected day may keep its own.
class DGXCalendarObject {
public:
    virtual ~DGXCalendarObject() = default;
    virtual QString cellDayText() const = 0;
    virtual QString cellDetailText() const = 0;
    // What a screen reader says of the day's line, in words ("3,000 words"); the line itself by default.
    virtual QString cellAccessibleText() const { return cellDetailText(); }
};
