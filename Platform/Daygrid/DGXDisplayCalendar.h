#pragma once

#include "Platform/Daygrid/DGXCalendarGrid.h"
#include "Platform/Daygrid/DGXHandlesDaySelection.h"
#include "Platform/Daygrid/DGXProvidesDetailView.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// A month calendar over the provider's days with the selected day's detail view below the grid. The
// selected day starts as the last day of the range. The three providers outlive the calendar. Main
// thread only; the view it is displayed in owns it.
class DGXDisplayCalendar final : public QWidget {
    Q_OBJECT

public:
    DGXDisplayCalendar(DGXProvidesCalendarObjects& objectProvider, DGXProvidesDetailView& detailViewProvider,
                       DGXHandlesDaySelection& selectionHandler);
    static DGXDisplayCalendar* displayCalendarWithObjectProvider(DGXProvidesCalendarObjects& objectProvider,
                                                                 DGXProvidesDetailView& detailViewProvider,
                                                                 DGXHandlesDaySelection& selectionHandler) {
        return new DGXDisplayCalendar(objectProvider, detailViewProvider, selectionHandler);
    }

    // Fills the view (which gets a layout when it has none) with the calendar.
    void displayInView(QWidget* view);
    // Asks for the range and every shown day's object again, and for the selected day's detail view.
    void reloadCalendarData();

    DGXCalendarGrid* grid() const { return grid_; }
    void selectDate(QDate date);

private:
    void showDetailForSelectedDate();

    DGXProvidesDetailView& detailViewProvider_;
    DGXHandlesDaySelection& selectionHandler_;
    DGXCalendarGrid* grid_;
    QWidget* detailArea_;
    QVBoxLayout* detailLayout_;
    QPointer<QWidget> detailView_;
};
