#pragma once

#include "Analytics/Module/AnalyticsModule.h"
#include "Penmark/Shell/Statistics/PMKStatisticsDataSource.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// Opens the statistics window on the last eight days and answers its questions from the stored
// per-application records, synchronously. The records are read afresh at each opening. Made once, on
// first use, and kept for the life of the program: shared (std::shared_ptr) by the router's opener, a
// copyable function. Main thread only.
class ShowStatistics : public Analytics::AppCountRepository, public Analytics::AppScoresRepository {
public:
    ShowStatistics(MBXCalendar calendar, std::unique_ptr<PMKStatisticsDataSource> dataSource,
                   FileViewer& fileViewer, std::function<QDateTime()> now);
    ~ShowStatistics() override;

    void showStatistics();
    // Seven days ago through today: eight calendar days.
    std::optional<Analytics::DayRange> lastWeekDayRange() const;

    void fetchAppCounts(const Analytics::DayRange& dayRange,
                        const Analytics::AppCountRepository::Completion& completion) override;
    void fetchAppScores(const Analytics::DayRange& dayRange, const Analytics::AppIDSet& ignoredApps,
                        const Analytics::AppScoresRepository::Completion& completion) override;
    // The range's days from the first stored day (or its start) to today (or its end).
    std::optional<Analytics::DayRange> countedDays(const Analytics::DayRange& dayRange) override;

    // The module, made at the first use.
    Analytics::AnalyticsModule& module();

private:
    // Calls the function with each stored record of the range's days, in day order; false when the range's
    // days cannot be worked out (nothing is then called).
    bool forEachRecord(const Analytics::DayRange& dayRange,
                       const std::function<void(const Analytics::Day&, const PMKDailyAppRecord&)>& visit);

    // Calls onHide when the window it watches is hidden.
    struct WindowHideObserver : QObject {
        std::function<void()> onHide;
        bool eventFilter(QObject* watched, QEvent* event) override;
    };

    MBXCalendar calendar_;
    std::unique_ptr<PMKStatisticsDataSource> dataSource_;
    FileViewer& fileViewer_;
    std::function<QDateTime()> now_;
    std::unique_ptr<Analytics::AnalyticsModule> module_;
    // Declared after the module: removed before the window it watches.
    WindowHideObserver hideObserver_;
};
