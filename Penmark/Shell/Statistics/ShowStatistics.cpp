#include "Penmark/Shell/Statistics/ShowStatistics.h"

#include "Analytics/Values/DayDateRange.h"
#include "Analytics/Window/AnalyticsWindowController.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <QEvent>
#include <map>

using namespace Analytics;

ShowStatistics::ShowStatistics(MBXCalendar calendar, std::unique_ptr<PMKStatisticsDataSource> dataSource,
                               FileViewer& fileViewer, std::function<QDateTime()> now)
    : calendar_(std::move(calendar)), dataSource_(std::move(dataSource)), fileViewer_(fileViewer),
      now_(std::move(now)) {}

ShowStatistics::~ShowStatistics() = default;

AnalyticsModule& ShowStatistics::module() {
    if (!module_) {
        module_ = std::make_unique<AnalyticsModule>(*this, *this, calendar_, fileViewer_, now_);
    }
    return *module_;
}

std::optional<DayRange> ShowStatistics::lastWeekDayRange() const {
    const QDateTime now = now_();
    const QDate today = calendar_.date(now);
    const QDate weekAgo = today.addDays(-7);
    if (!today.isValid() || !weekAgo.isValid()) {
        return std::nullopt;
    }
    return DayRange(Day(weekAgo), Day(today));
}

bool ShowStatistics::WindowHideObserver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && onHide) {
        onHide();
    }
    return QObject::eventFilter(watched, event);
}

void ShowStatistics::showStatistics() {
    const DayRange range = lastWeekDayRange().value_or(DayRange(Day(now_(), calendar_)));
    dataSource_->invalidateCache();
    if (!hideObserver_.onHide) {
        // A closed window keeps none of the days it read.
        hideObserver_.onHide = [this] {
            dataSource_->invalidateCache();
        };
        module().window().installEventFilter(&hideObserver_);
    }
    module().showAnalytics(range);
}

bool ShowStatistics::forEachRecord(const DayRange& dayRange,
                                   const std::function<void(const Day&, const PMKDailyAppRecord&)>& visit) {
    const auto range = DayDateRange::make(dayRange, calendar_);
    if (!range) {
        return false;
    }
    const std::vector<DayDate> days = range->days();
    std::vector<QDateTime> dates;
    dates.reserve(days.size());
    for (const DayDate& day : days) {
        dates.push_back(day.date);
    }
    dataSource_->readDays(dates);
    for (const DayDate& pair : days) {
        const auto recordSet = dataSource_->recordSetForDate(pair.date);
        if (!recordSet) {
            continue;
        }
        recordSet->enumerateObjectsUsingBlock([&](const std::shared_ptr<PMKDailyAppRecord>& record, bool&) {
            if (!record || !record->application() || !record->applicationScore()) {
                programStop(QStringLiteral("A stored day holds a record without application or count."));
            }
            visit(pair.day, *record);
        });
    }
    return true;
}

void ShowStatistics::fetchAppCounts(const DayRange& dayRange,
                                    const AppCountRepository::Completion& completion) {
    std::map<QString, AppCount> counts;
    const bool walked = forEachRecord(dayRange, [&](const Day&, const PMKDailyAppRecord& record) {
        const auto application = record.application();
        auto [it, added] = counts.try_emplace(application->identifier());
        if (added) {
            const auto& icon = application->icon();
            it->second.app = App{AppID(application->identifier()), application->name(),
                                 Icon{icon ? icon->image() : IconImage()}};
        }
        it->second.count += static_cast<std::int64_t>(record.count());
    });
    // A range whose days cannot be worked out gets no answer: the window keeps what it shows.
    if (!walked) {
        return;
    }
    std::vector<AppCount> values;
    values.reserve(counts.size());
    for (auto& [id, count] : counts) {
        values.push_back(std::move(count));
    }
    completion(AppIDUnique<AppCount>(std::move(values)));
}

void ShowStatistics::fetchAppScores(const DayRange& dayRange, const AppIDSet&,
                                    const AppScoresRepository::Completion& completion) {
    std::map<QString, AppScores> scores;
    const bool walked = forEachRecord(dayRange, [&](const Day& day, const PMKDailyAppRecord& record) {
        const QString& identifier = record.application()->identifier();
        AppScores& entry = scores[identifier];
        entry.appID = AppID(identifier);
        entry.scores[day] = static_cast<std::int64_t>(record.count());
    });
    if (!walked) {
        return;
    }
    std::vector<AppScores> values;
    values.reserve(scores.size());
    for (auto& [id, score] : scores) {
        values.push_back(std::move(score));
    }
    completion(AppIDUnique<AppScores>(std::move(values)));
}

std::optional<DayRange> ShowStatistics::countedDays(const DayRange& dayRange) {
    const std::optional<QDate> first = dataSource_->firstStoredDay(calendar_);
    const QDate today = calendar_.date(now_());
    if (!first || !today.isValid()) {
        return std::nullopt;
    }
    const Day firstDay(*first);
    const Day todayDay(today);
    const Day lower = dayRange.lowerBound() < firstDay ? firstDay : dayRange.lowerBound();
    const Day upper = todayDay < dayRange.upperBound() ? todayDay : dayRange.upperBound();
    return DayRange::make(lower, upper);
}
