#include "Penmark/Shell/Statistics/ShowStatistics.h"

#include "Analytics/Window/AnalyticsWindowController.h"
#include "Analytics/Window/DateRangeViewController.h"
#include "Platform/DateRangePicker/DateRangePicker.h"
#include "Shared/Dispatch/MainExecutor.h"

#include <QEvent>
#include <QHash>
#include <map>

using namespace Analytics;

ShowStatistics::ShowStatistics(MBXCalendar calendar, std::unique_ptr<PMKStatisticsDataSource> dataSource,
                               FileViewer& fileViewer, std::function<QDateTime()> now)
    : calendar_(std::move(calendar)), dataSource_(std::move(dataSource)), fileViewer_(fileViewer),
      now_(std::move(now)) {}

ShowStatistics::~ShowStatistics() {
    // A reading under way ends first; one not begun is skipped, and no days reach this object any more.
    ending_->store(true);
    worker_.reset();
}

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
    readings_.clear();
    if (!hideObserver_.onHide) {
        // A closed window keeps none of the days it read, and waits for none.
        hideObserver_.onHide = [this] {
            dataSource_->invalidateCache();
            readings_.clear();
        };
        module().window().installEventFilter(&hideObserver_);
    }
    // A day typed before the first one counted becomes that day.
    const QDate today = calendar_.date(now_());
    module().window().dateRangeViewController()->rangePickerView()->setEarliestDate(
        dataSource_->firstStoredDay(calendar_).value_or(today));
    module().showAnalytics(range);
}

Dispatch::SerialWorker& ShowStatistics::worker() {
    if (!worker_) {
        worker_ = std::make_unique<Dispatch::SerialWorker>();
    }
    return *worker_;
}

void ShowStatistics::whenRead(const std::vector<DayDate>& days, std::function<void()> answer) {
    std::vector<QDateTime> dates;
    dates.reserve(days.size());
    for (const DayDate& day : days) {
        dates.push_back(day.date);
    }
    const std::vector<QDateTime> unread = dataSource_->unreadDays(dates);
    if (unread.empty()) {
        answer();
        return;
    }
    // Days that a reading under way brings: the answer waits for it.
    for (PendingReading& reading : readings_) {
        if (std::all_of(unread.cbegin(), unread.cend(),
                        [&](const QDateTime& date) { return reading.days.contains(date.date()); })) {
            reading.answers.push_back(std::move(answer));
            return;
        }
    }
    std::optional<PMKStatisticsDataSource::Reading> elsewhere;
    if (unread.size() > daysReadAtOnce) {
        elsewhere = dataSource_->readingElsewhere(unread);
    }
    if (!elsewhere) {
        dataSource_->readDays(unread);
        answer();
        return;
    }
    PendingReading& reading = readings_.emplace_back();
    reading.number = ++readingsMade_;
    reading.days.reserve(qsizetype(unread.size()));
    for (const QDateTime& date : unread) {
        reading.days.insert(date.date());
    }
    reading.answers.push_back(std::move(answer));
    worker().post([this, read = std::move(*elsewhere), number = reading.number,
                   snapshot = dataSource_->snapshot(), ending = ending_] {
        if (ending->load()) {
            return;
        }
        // Handed to the main thread through the main queue's lock; dropped when this object went.
        Dispatch::MainExecutor().post([this, number, snapshot, ending, readDays = read()]() mutable {
            if (!ending->load()) {
                didRead(number, snapshot, std::move(readDays));
            }
        });
    });
}

void ShowStatistics::didRead(quint64 number, quint64 snapshot, PMKStatisticsDataSource::Days days) {
    // Days read before the window opened again (or closed) are not kept: it reads them afresh.
    if (snapshot != dataSource_->snapshot()) {
        return;
    }
    dataSource_->keep(std::move(days));
    const auto reading = std::find_if(readings_.begin(), readings_.end(), [&](const PendingReading& pending) {
        return pending.number == number;
    });
    if (reading == readings_.end()) {
        return;
    }
    const std::vector<std::function<void()>> answers = std::move(reading->answers);
    readings_.erase(reading);
    for (const auto& answer : answers) {
        answer();
    }
}

template <typename Visit>
void ShowStatistics::forEachRecord(const std::vector<DayDate>& days, Visit&& visit) {
    dataSource_->takeUnsavedToday(calendar_);
    // Each identifier's application is looked up once.
    QHash<QString, PMKApplicationRef> applications;
    for (const DayDate& pair : days) {
        const auto* counts = dataSource_->dayCounts(pair.date.date());
        if (!counts) {
            continue;
        }
        for (const auto& [identifier, words] : *counts) {
            auto application = applications.constFind(identifier);
            if (application == applications.cend()) {
                application = applications.insert(identifier, dataSource_->application(identifier));
            }
            if (*application) {
                visit(pair.day, **application, words);
            }
        }
    }
}

void ShowStatistics::whenLatestRead(const DayRange& dayRange, quint64 ShowStatistics::*requests,
                                    std::function<void(const std::vector<DayDate>&)> answer) {
    const auto range = DayDateRange::make(dayRange, calendar_);
    // The window keeps what it shows.
    if (!range) {
        return;
    }
    const quint64 request = ++(this->*requests);
    std::vector<DayDate> days = range->days();
    whenRead(days, [this, requests, request, days, answer = std::move(answer)] {
        if (request == this->*requests) {
            answered_[requests == &ShowStatistics::countsRequest_ ? 0 : 1] = request;
            answer(days);
            showWhetherFiguresAreRead();
        }
    });
    showWhetherFiguresAreRead();
}

bool ShowStatistics::figuresAreRead() const {
    return answered_[0] == countsRequest_ && answered_[1] == scoresRequest_;
}

void ShowStatistics::showWhetherFiguresAreRead() {
    if (module_) {
        module_->window().setFiguresBeingRead(!figuresAreRead());
    }
}

void ShowStatistics::fetchAppCounts(const DayRange& dayRange,
                                    const AppCountRepository::Completion& completion) {
    whenLatestRead(dayRange, &ShowStatistics::countsRequest_,
                   [this, completion](const std::vector<DayDate>& days) {
                       std::map<QString, AppCount> counts;
                       forEachRecord(days, [&](const Day&, const PMKApplication& application, quint64 words) {
                           auto [it, added] = counts.try_emplace(application.identifier());
                           if (added) {
                               const auto& icon = application.icon();
                               it->second.app = App{AppID(application.identifier()), application.name(),
                                                    Icon{icon ? icon->image() : IconImage()}};
                           }
                           it->second.count += static_cast<std::int64_t>(words);
                       });
                       std::vector<AppCount> values;
                       values.reserve(counts.size());
                       for (auto& [id, count] : counts) {
                           values.push_back(std::move(count));
                       }
                       completion(AppIDUnique<AppCount>(std::move(values)));
                   });
}

void ShowStatistics::fetchAppScores(const DayRange& dayRange, const AppIDSet&,
                                    const AppScoresRepository::Completion& completion) {
    whenLatestRead(
        dayRange, &ShowStatistics::scoresRequest_, [this, completion](const std::vector<DayDate>& days) {
            std::map<QString, AppScores> scores;
            forEachRecord(days, [&](const Day& day, const PMKApplication& application, quint64 words) {
                const QString& identifier = application.identifier();
                AppScores& entry = scores[identifier];
                entry.appID = AppID(identifier);
                entry.scores[day] = static_cast<std::int64_t>(words);
            });
            std::vector<AppScores> values;
            values.reserve(scores.size());
            for (auto& [id, score] : scores) {
                values.push_back(std::move(score));
            }
            completion(AppIDUnique<AppScores>(std::move(values)));
        });
}

std::optional<DayRange> ShowStatistics::countedDays(const DayRange& dayRange) {
    const std::optional<QDate> first = dataSource_->firstStoredDay(calendar_);
    const QDate today = calendar_.date(now_());
    std::optional<DayRange> counted;
    if (first && today.isValid()) {
        const Day firstDay(*first);
        const Day todayDay(today);
        const Day lower = dayRange.lowerBound() < firstDay ? firstDay : dayRange.lowerBound();
        const Day upper = todayDay < dayRange.upperBound() ? todayDay : dayRange.upperBound();
        counted = DayRange::make(lower, upper);
    }
    if (!counted) {
        // The window shows this range's scores without asking for them: a reading of an earlier range
        // still under way is not waited for, and its answer is dropped.
        answered_[1] = ++scoresRequest_;
        showWhetherFiguresAreRead();
    }
    return counted;
}
