#pragma once

#include <QRect>
#include <QtGlobal>

class QWidget;

// Hears which hour of the day chart the pointer rests on. Main thread only.
class PMKDayChartControllerDelegate {
public:
    virtual ~PMKDayChartControllerDelegate() = default;
    // The rectangle is in the view's coordinates: a strip 10 pixels wide centred on the hour's bar.
    virtual void showPopoverForHour(quint64 hour, const QRect& rect, QWidget* view) = 0;
    virtual void closePopover() = 0;
};
