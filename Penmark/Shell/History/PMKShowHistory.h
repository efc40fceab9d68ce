#pragma once

#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Penmark/Shell/History/PMKHistory.h"
#include "Penmark/Shell/History/PMKHistoryRecordViewController.h"
#include "Penmark/Shell/History/PMKHistoryWindowController.h"
#include "Platform/Suppliers/MBXCalendarSupplier.h"

#include <QPointer>
#include <memory>

// Opens the history window and answers its calendar: the stored days read one by one from the
// per-application records as the calendar shows them, the range read again at every showing. Made once and
// kept for the life of the program: shared (std::shared_ptr) by the router's opener, a copyable function. The
// records registry and the calendar supplier are the program's, shared with the rest of it. Main thread only.
class PMKShowHistory final : public DGXProvidesCalendarObjects,
                             public DGXProvidesDetailView,
                             public DGXHandlesDaySelection {
public:
    // unsavedToday gives today as the recording counts it now (may be empty: only what is saved).
    PMKShowHistory(std::shared_ptr<PMKRepositories> repositories,
                   std::shared_ptr<MBXCalendarSupplier> calendarSupplier,
                   PMKHistory::UnsavedToday unsavedToday = {});
    ~PMKShowHistory() override;

    void showHistoryWindow();
    void showEmptyHistoryWindow();
    void showHistoryWindowWithCalendar();
    // A new snapshot of the records.
    void refreshHistory();

    MBXCalendar calendar() const { return calendarSupplier_->autoupdatingCalendar(); }
    PMKHistory& history();
    PMKHistoryWindowController* historyWindowController() const { return historyWindowController_.get(); }
    PMKHistoryRecordViewController* historyRecordViewController() const {
        return historyRecordViewController_;
    }

    DGXDateRange dateRange() override;
    std::shared_ptr<DGXCalendarObject> objectValueForYearMonthDay(int year, int month, int day) override;
    QDateTime dateForYearMonthDay(int year, int month, int day) const;

    bool allowsEmptyCellSelection() override { return true; }
    int heightOfDetailView() override { return 180; }
    QWidget* detailViewForObjectValue(const std::shared_ptr<DGXCalendarObject>& object) override;

private:
    PMKHistoryWindowController& windowController();

    std::shared_ptr<PMKRepositories> repositories_;
    std::shared_ptr<MBXCalendarSupplier> calendarSupplier_;
    PMKHistory::UnsavedToday unsavedToday_;
    std::unique_ptr<PMKHistory> history_;
    std::unique_ptr<PMKHistoryWindowController> historyWindowController_;
    QPointer<PMKHistoryRecordViewController> historyRecordViewController_;
    bool didShow_ = false;
};
