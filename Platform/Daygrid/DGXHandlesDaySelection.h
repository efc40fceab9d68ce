#pragma once

#include <QDate>

// Hears the selection of days; every operation is optional. Main thread only.
class DGXHandlesDaySelection {
public:
    virtual ~DGXHandlesDaySelection() = default;
    virtual void calendarDidSelectDate(QDate) {}
};
