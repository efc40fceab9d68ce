#pragma once

#include "Platform/Daygrid/DGXDisplayCalendar.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// The history window: the calendar of stored days, or a notice while nothing is stored. Main thread only.
class PMKHistoryWindowController final : public QWidget {
    Q_OBJECT

public:
    // A window that shows the calendar over the three providers, which outlive it.
    PMKHistoryWindowController(DGXProvidesCalendarObjects& dataSource,
                               DGXProvidesDetailView& detailViewProvider,
                               DGXHandlesDaySelection& selectionDelegate, QWidget* parent = nullptr);

    // Makes the calendar in the window, once; the providers are asked for the range and the selected day.
    void loadWindow();
    // Shows the window in front, with keyboard focus.
    void showWindow();
    void showEmptyNoticeView();
    void hideEmptyNoticeView();
    void reloadCalendarData();

    DGXDisplayCalendar* calendar() const { return calendar_; }
    QLabel* emptyNoticeView() const { return emptyNoticeView_; }

protected:
    // Closing (Escape, the close button) hides the window and keeps its native window for the next
    // opening: a close that Qt carries out destroys it, and every opening made a new one.
    void closeEvent(QCloseEvent* event) override;

private:
    DGXProvidesCalendarObjects& dataSource_;
    DGXProvidesDetailView& detailViewProvider_;
    DGXHandlesDaySelection& selectionDelegate_;
    QWidget* contentView_;
    QLabel* emptyNoticeView_;
    QPointer<DGXDisplayCalendar> calendar_;
};
