#pragma once

#include "Penmark/Engine/Applications/PMKKnowsRunningApplications.h"
#include "Penmark/Engine/Records/PMKDailyAppRecordRepository.h"
#include "Penmark/Engine/Scores/PMKApplicationScores.h"
#include "Penmark/Engine/Scores/PMKDailyAppRecordFactory.h"

#include <QDateTime>
#include <QSet>
#include <QVariantList>
#include <memory>
#include <optional>

// Keeps today's per-application counts. Counts go to the frontmost application when the lister lets it
// through (the bouncer lets only watched applications through).
//
// Elements of today's stored records that cannot be rebuilt (an application that is not known, counts
// that are not 24 numbers) are kept as they were stored and written back with every save of the day,
// so that saving never drops them. When such an application counts again today, its stored counts
// (what can be read of them) become its day count and the new words are added to them.
//
// Main thread only.
class PMKDailyAppBookkeeper {
public:
    PMKDailyAppBookkeeper(std::shared_ptr<PMKApplicationScores> applicationScores,
                          std::shared_ptr<PMKKnowsRunningApplications> runningApplicationLister);
    // Over empty scores whose active slot is 0.
    static std::unique_ptr<PMKDailyAppBookkeeper>
    bookkeeperWithRunningApplicationLister(std::shared_ptr<PMKKnowsRunningApplications> lister);
    static std::shared_ptr<PMKApplicationScores> emptyApplicationScores();

    // The day key of today, fixed by resetTodayTo.
    const QString& todayKey() const { return todayKey_; }
    // The start of today in the current time zone.
    QDateTime today() const;
    const std::shared_ptr<PMKApplicationScores>& applicationScores() const { return applicationScores_; }
    const std::shared_ptr<PMKKnowsRunningApplications>& runningApplicationLister() const {
        return runningApplicationLister_;
    }
    const PMKDailyAppRecordFactory& appRecordFactory() const { return appRecordFactory_; }

    // Starts the day of the date (in the current time zone) with no counts.
    void resetTodayTo(const QDateTime& date);
    // Continues from the records stored for today; damaged elements are logged and kept as they are.
    void importExistingRecords(PMKDailyAppRecordRepository& repository);
    // Continues from the given stored value of today: the array of { "id", "counts" }.
    void importStoredValue(PMKDailyAppRecordRepository& repository, const QVariant& storedValue);

    void increaseScoreOfFrontmostApplication();
    void activateFragment(PMKDayFragmentIndex fragment) { applicationScores_->activateFragment(fragment); }
    void removeApplication(const PMKApplicationId& applicationId);
    std::vector<std::shared_ptr<PMKApplicationScore>> allScores() const {
        return applicationScores_->allScores();
    }
    std::shared_ptr<PMKApplications> applications() const { return applicationScores_->applications(); }

    // nullptr while no application has a score today.
    std::shared_ptr<PMKDailyAppRecordSet> appRecordSet() const;
    // Today's entry { day key: [ ... ] } as it is to be stored; nothing while no application has a score.
    std::optional<QVariantMap> appRecordEntry() const;
    // Saves today's entry; true when there was nothing to write or the write succeeded. A save that
    // replaces a damaged stored element (or a stored day that was no list) first has the file kept aside.
    [[nodiscard]] bool saveAppRecords(PMKDailyAppRecordRepository& repository);

private:
    // Makes the application's unreadable element of today its day count, when it has one and no count.
    void adoptUnreadableElement(const PMKApplicationRef& application);
    // An element that is not { "id": text, "counts": 24 word counts }.
    static bool isDamagedElement(const QVariant& element);
    // What is wrong with a stored day, or an empty string when nothing is.
    static QString damageIn(const QVariant& storedValue);

    std::shared_ptr<PMKApplicationScores> applicationScores_;
    std::shared_ptr<PMKKnowsRunningApplications> runningApplicationLister_;
    // Today's records are only made here, never rebuilt: no applications are needed.
    PMKDailyAppRecordFactory appRecordFactory_{std::make_shared<PMKApplicationScoreFactory>(nullptr)};
    QString todayKey_;
    QVariantList unreadableElements_;
    // What is wrong with today's stored entry, until a save has replaced it.
    QString damage_;
    bool damagedDay_ = false;
    QSet<QString> damagedIdentifiers_;
};
