#include "Penmark/Shell/History/PMKShowHistory.h"

PMKShowHistory::PMKShowHistory(std::shared_ptr<PMKRepositories> repositories,
                               std::shared_ptr<MBXCalendarSupplier> calendarSupplier,
                               PMKHistory::UnsavedToday unsavedToday)
    : repositories_(std::move(repositories)), calendarSupplier_(std::move(calendarSupplier)),
      unsavedToday_(std::move(unsavedToday)) {}

PMKShowHistory::~PMKShowHistory() = default;

PMKHistory& PMKShowHistory::history() {
    if (!history_) {
        history_ = std::make_unique<PMKHistory>(repositories_->cachedDailyAppRecordRepository(), calendar(),
                                                calendarSupplier_->autoupdatingLocale(), unsavedToday_);
    }
    return *history_;
}

void PMKShowHistory::refreshHistory() {
    history_.reset();
}

PMKHistoryWindowController& PMKShowHistory::windowController() {
    if (!historyWindowController_) {
        historyWindowController_ = std::make_unique<PMKHistoryWindowController>(*this, *this, *this);
        // Weeks start and months are named as the user's locale has them.
        historyWindowController_->setLocale(calendarSupplier_->autoupdatingLocale());
        historyRecordViewController_ = new PMKHistoryRecordViewController(
            calendarSupplier_->autoupdatingLocale(), historyWindowController_.get());
        historyRecordViewController_->hide();
        historyWindowController_->loadWindow();
    }
    return *historyWindowController_;
}

void PMKShowHistory::showHistoryWindow() {
    const bool wasOpen = historyWindowController_ && historyWindowController_->isVisible();
    if (didShow_) {
        refreshHistory();
        if (historyWindowController_) {
            historyWindowController_->reloadCalendarData();
        }
    }
    didShow_ = true;
    if (history().isEmpty()) {
        showEmptyHistoryWindow();
        return;
    }
    // Opened anew, the window starts at the newest day, whatever month was looked at last time.
    if (!wasOpen && historyWindowController_ && historyWindowController_->calendar()) {
        DGXDisplayCalendar& calendar = *historyWindowController_->calendar();
        calendar.selectDate(calendar.grid()->maximumDate());
    }
    showHistoryWindowWithCalendar();
}

void PMKShowHistory::showEmptyHistoryWindow() {
    auto& window = windowController();
    window.showEmptyNoticeView();
    window.showWindow();
}

void PMKShowHistory::showHistoryWindowWithCalendar() {
    auto& window = windowController();
    window.hideEmptyNoticeView();
    window.showWindow();
}

DGXDateRange PMKShowHistory::dateRange() {
    return DGXDateRange::dateRangeFrom(history().startDay(), history().endDay());
}

QDateTime PMKShowHistory::dateForYearMonthDay(int year, int month, int day) const {
    return calendar().startOfDay(QDate(year, month, day));
}

std::shared_ptr<DGXCalendarObject> PMKShowHistory::objectValueForYearMonthDay(int year, int month, int day) {
    return history().historyRecordForDate(dateForYearMonthDay(year, month, day));
}

QWidget* PMKShowHistory::detailViewForObjectValue(const std::shared_ptr<DGXCalendarObject>& object) {
    const auto record = std::dynamic_pointer_cast<PMKHistoryRecord>(object);
    if (!record || !historyRecordViewController_) {
        return nullptr;
    }
    historyRecordViewController_->displayDayCountData(history().dayCountDataForDate(record->date()),
                                                      record->date());
    return historyRecordViewController_;
}
