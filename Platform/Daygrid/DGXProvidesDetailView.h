#pragma once

#include "Platform/Daygrid/DGXCalendarObject.h"

#include <memory>

class QWidget;

// Gives the view shown under the grid for the selected day. Main thread only.
class DGXProvidesDetailView {
public:
    virtual ~DGXProvidesDetailView() = default;
    // Whether a day without object shows a detail view (asked with nullptr).
    virtual bool allowsEmptyCellSelection() { return false; }
    virtual int heightOfDetailView() = 0;
    // The view for the day's object; the calendar places it but does not own it.
    virtual QWidget* detailViewForObjectValue(const std::shared_ptr<DGXCalendarObject>& object) = 0;
};
