#pragma once

#include "Platform/Daygrid/DGXCalendarObject.h"
#include "Platform/Daygrid/DGXDateRange.h"

#include <memory>

// Gives the calendar its days: the range it offers and one object per day it shows. Main thread only.
class DGXProvidesCalendarObjects {
public:
    virtual ~DGXProvidesCalendarObjects() = default;
    virtual DGXDateRange dateRange() = 0;
    // The object of a day; nullptr shows the day without detail.
    virtual std::shared_ptr<DGXCalendarObject> objectValueForYearMonthDay(int year, int month, int day) = 0;
};
