#pragma once

#include "Analytics/Aggregates/DisplaysAggregates.h"
#include "Analytics/AppCounts/AppEventSource.h"
#include "Analytics/AppCounts/DisplaysAppCounts.h"
#include "Analytics/AppScores/DisplaysAppScores.h"
#include "Analytics/DateRange/DateRangeEventSource.h"
#include "Analytics/DateRange/DisplaysDateRange.h"
#include "Analytics/Export/ExportEventSource.h"
#include "Analytics/Values/AppCountRepository.h"
#include "Analytics/Values/AppScoresRepository.h"
#include "Platform/Workspace/FileViewer/FileViewer.h"

#include <QTimeZone>
#include <map>

namespace AnalyticsTesting {

using namespace Analytics;

inline MBXCalendar berlin() {
    return MBXCalendar(QTimeZone("Europe/Berlin"));
}
inline DayRange days(Day from, Day to) {
    return DayRange(from, to);
}

// Words per day and application, served by both repositories; counts every fetch and can fail.
class FakeRecords : public AppCountRepository, public AppScoresRepository {
public:
    void add(const QString& id, const QString& name, Day day, std::int64_t words) {
        words_[day][id] += words;
        names_[id] = name;
    }

    void fetchAppCounts(const DayRange& range, const AppCountRepository::Completion& completion) override {
        ++countFetches;
        if (failing) {
            completion(RepositoryError{QStringLiteral("The records could not be read.")});
            return;
        }
        std::map<QString, std::int64_t> sums;
        for (const auto& [day, apps] : words_) {
            if (range.contains(day)) {
                for (const auto& [id, n] : apps) {
                    sums[id] += n;
                }
            }
        }
        std::vector<AppCount> counts;
        for (const auto& [id, n] : sums) {
            counts.push_back({App{AppID(id), names_[id], {}}, n});
        }
        completion(AppIDUnique<AppCount>(counts));
    }

    void fetchAppScores(const DayRange& range, const AppIDSet&,
                        const AppScoresRepository::Completion& completion) override {
        ++scoreFetches;
        if (failing) {
            completion(RepositoryError{QStringLiteral("The records could not be read.")});
            return;
        }
        std::map<QString, AppScores> scores;
        for (const auto& [day, apps] : words_) {
            if (range.contains(day)) {
                for (const auto& [id, n] : apps) {
                    scores[id].appID = AppID(id);
                    scores[id].scores[day] = n;
                }
            }
        }
        std::vector<AppScores> values;
        for (const auto& [id, s] : scores) {
            values.push_back(s);
        }
        completion(AppIDUnique<AppScores>(values));
    }

    int countFetches = 0;
    int scoreFetches = 0;
    bool failing = false;

private:
    std::map<Day, std::map<QString, std::int64_t>> words_;
    std::map<QString, QString> names_;
};

// Records what the window would show and holds the handlers it was given.
class FakeWindow : public DisplaysDateRange,
                   public DateRangeEventSource,
                   public DisplaysAppCounts,
                   public AppEventSource,
                   public DisplaysAppScores,
                   public DisplaysAggregates,
                   public ExportEventSource {
public:
    void displayDateRange(const QDateTime& start, const QDateTime& end) override {
        shownRanges.emplace_back(start, end);
    }
    void setDidChangeDateRange(DidChangeDateRange handler) override {
        didChangeDateRange = std::move(handler);
    }
    void displayAppViewModels(const std::vector<AppViewModel>& models) override { rows = models; }
    void setDidChangeAppEnablement(DidChangeAppEnablement handler) override {
        didChangeAppEnablement = std::move(handler);
    }
    void displayAppScores(const AppScoresViewModel& model) override { chart = model; }
    void displayAggregates(const AggregateTexts& texts) override { aggregates = texts; }
    void setDidSelectExportURL(DidSelectExportURL handler) override {
        didSelectExportURL = std::move(handler);
    }
    void setExportAvailable(bool available) override { exportAvailable = available; }
    void displayExportFailure(const QString& path, const QString& reason) override {
        failures.emplace_back(path, reason);
    }
    void displayExportedFile(const QString& path) override { exported.push_back(path); }

    std::vector<std::pair<QDateTime, QDateTime>> shownRanges;
    DidChangeDateRange didChangeDateRange;
    std::vector<AppViewModel> rows;
    DidChangeAppEnablement didChangeAppEnablement;
    std::optional<AppScoresViewModel> chart;
    std::optional<AggregateTexts> aggregates;
    DidSelectExportURL didSelectExportURL;
    bool exportAvailable = false;
    std::vector<std::pair<QString, QString>> failures;
    std::vector<QString> exported;
};

class FakeFileViewer : public FileViewer {
public:
    bool revealFile(const QString& path, NotShown notShown) override {
        revealed.push_back(path);
        lastNotShown = std::move(notShown);
        return hasFileManager;
    }
    // What the viewer calls when the file manager it asked fails afterwards.
    NotShown lastNotShown;
    std::vector<QString> revealed;
    bool hasFileManager = true;
};

} // namespace AnalyticsTesting
