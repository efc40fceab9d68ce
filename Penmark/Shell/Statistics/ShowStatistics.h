#pragma once

#include "Analytics/Module/AnalyticsModule.h"
#include "Analytics/Values/DayDateRange.h"
#include "Penmark/Shell/Statistics/PMKStatisticsDataSource.h"
#include "Shared/Dispatch/SerialWorker.h"

#include <QObject>
#include <QSet>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Opens the statistics window on the last eight days and answers its questions from the stored
// per-application records. The records are read afresh at each opening. A range whose days are read
// already, or that has few days to read, is answered at once; a longer one is read on a worker thread,
// while the window goes on answering, and answered when its days are in; an answer that a later request
// of the same kind overtook is dropped, so the window ends on the figures of the last range asked for.
// Made once, on first use, and kept for the life of the program: shared (std::shared_ptr) by the
// router's opener, a copyable function. Main thread only; the worker only reads the records file.
class ShowStatistics : public Analytics::AppCountRepository, public Analytics::AppScoresRepository {
public:
    // The most days read on the spot; more are read on the worker.
    static constexpr std::size_t daysReadAtOnce = 62;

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

    // True while days are being read on the worker.
    bool isReading() const { return !readings_.empty(); }
    // True when the figures shown are those of the last range asked for; the window marks them as being
    // read while they are not.
    bool figuresAreRead() const;

    // The module, made at the first use.
    Analytics::AnalyticsModule& module();

private:
    // Days being read on the worker, and the answers waiting for them.
    struct PendingReading {
        quint64 number = 0;
        QSet<QDate> days;
        std::vector<std::function<void()>> answers;
    };

    // Calls answer once the days of the range are read: at once when they are, or are few enough to read
    // now; else when the worker has read them.
    void whenRead(const std::vector<Analytics::DayDate>& days, std::function<void()> answer);
    // Answers with the range's days once they are read, unless a later request counted by the same member
    // came meanwhile; a range whose days cannot be worked out gets no answer.
    void whenLatestRead(const Analytics::DayRange& dayRange, quint64 ShowStatistics::*requests,
                        std::function<void(const std::vector<Analytics::DayDate>&)> answer);
    // Keeps the days the worker read and gives the answers that waited for them, unless the days read
    // before were dropped meanwhile.
    void didRead(quint64 number, quint64 snapshot, PMKStatisticsDataSource::Days days);
    Dispatch::SerialWorker& worker();
    void showWhetherFiguresAreRead();
    // Calls visit(day, application, words) with each stored record of the days (read already), in day
    // order, with its watched application; records of applications not watched are left out.
    template <typename Visit> void forEachRecord(const std::vector<Analytics::DayDate>& days, Visit&& visit);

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
    // The latest request of each kind: an answer to an earlier one is dropped.
    quint64 countsRequest_ = 0;
    quint64 scoresRequest_ = 0;
    // The last request of each kind (counts, scores) that was answered.
    quint64 answered_[2] = {0, 0};
    quint64 readingsMade_ = 0;
    std::vector<PendingReading> readings_;
    // Set when this object goes: a reading not begun yet is then skipped, and days read are dropped.
    std::shared_ptr<std::atomic<bool>> ending_ = std::make_shared<std::atomic<bool>>(false);
    // Declared last: ended (its reading finished) before anything it hands its days to.
    std::unique_ptr<Dispatch::SerialWorker> worker_;
};
