#pragma once

#include "Penmark/Engine/Applications/PMKApplicationWhitelist.h"
#include "Penmark/Engine/Recording/PMKDailyAppBookkeeper.h"
#include "Penmark/Engine/Recording/PMKKnowsDailyApplicationScores.h"
#include "Penmark/Engine/Recording/PMKPendingRecords.h"
#include "Penmark/Engine/Recording/PMKRecordingService.h"
#include "Penmark/Engine/Records/PMKApplicationPersistor.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <functional>
#include <memory>

// Counts a word for the frontmost application when it is on the watch list (app_records.plist), and
// keeps applications.plist and the icon folder in step with the watch list.
//
// A day whose final save failed stays pending and is written again at every later save; a day that is
// recorded again (the clock was set back) continues from its stored or pending counts.
// Shared: held by the daily recording controller, by the recorder that drives it and by the tray's
// panels that read today's scores.
// Main thread only.
class PMKDailyAppRecording final : public PMKRecordingService, public PMKKnowsDailyApplicationScores {
public:
    using ListerFactory = std::function<std::shared_ptr<PMKKnowsRunningApplications>()>;

    // Keeps its records in the repositories; observes the watch list's changes on the centre. All are
    // required.
    PMKDailyAppRecording(std::unique_ptr<PMKDailyAppBookkeeper> bookkeeper,
                         std::shared_ptr<PMKApplicationWhitelist> whitelist,
                         std::shared_ptr<PMKRepositories> repositories,
                         std::shared_ptr<NotificationCenter> center);
    ~PMKDailyAppRecording() override;

    PMKDailyAppRecording(const PMKDailyAppRecording&) = delete;
    PMKDailyAppRecording& operator=(const PMKDailyAppRecording&) = delete;

    // Reads the watched applications from applications.plist and lets only them through the running-
    // application lister the maker makes; the watch list announces its changes on the centre.
    static std::shared_ptr<PMKDailyAppRecording>
    dailyAppRecording(std::shared_ptr<PMKRepositories> repositories,
                      std::shared_ptr<NotificationCenter> center, const ListerFactory& makeLister);

    // The watched applications of applications.plist; a file that cannot be read is moved aside (logged).
    static std::shared_ptr<PMKApplications> readWatchedApplications(PMKApplicationRepository& repository);

    PMKDailyAppBookkeeper& bookkeeper() const { return *bookkeeper_; }
    const std::shared_ptr<PMKApplicationWhitelist>& whitelist() const { return whitelist_; }
    const PMKPendingRecords& pendingRecords() const { return pending_; }

    std::shared_ptr<PMKRepositories> repositories() const;
    const PMKApplicationPersistor& applicationPersistor() const { return applicationPersistor_; }
    std::shared_ptr<PMKDailyAppRecordRepository> appRecordRepository();
    void setAppRecordRepository(std::shared_ptr<PMKDailyAppRecordRepository> repository) {
        appRecordRepository_ = std::move(repository);
    }
    std::shared_ptr<PMKApplicationRepository> applicationRepository();
    std::shared_ptr<PMKApplicationIconRepository> applicationIconRepository();

    void startWithDate(const QDateTime& date) override;
    void record() override;
    void changeRecordingDayTo(const QDateTime& date) override;
    void recordIntoFragment(PMKDayFragmentIndex fragment) override;
    // Saves once more and stops listening to the watch list.
    void stop() override;

    std::vector<std::shared_ptr<PMKApplicationScore>> dailyApplicationScores() const override;
    // Today's entry as a save would write it now ({ day key: elements }); nothing before the first word.
    std::optional<QVariantMap> todayEntry() const { return bookkeeper_->appRecordEntry(); }

    // Handler of "Word Count Did Increase".
    void wordCountDidIncrease();
    void whitelistDidAddApplication(const Notification& notification);
    void whitelistDidRemoveApplication(const Notification& notification);
    static PMKApplicationId retrieveApplicationId(const Notification& notification);

    // Whether the last save wrote today and every pending day.
    bool lastSaveSucceeded() const { return lastSaveSucceeded_; }
    // Why the last save failed (the file's path and the system's words); empty after a successful one.
    const QString& lastSaveError() const { return lastSaveError_; }

private:
    [[nodiscard]] bool saveToday();
    void importToday();
    void subscribeToWhitelist();
    void unsubscribeFromWhitelist();

    std::unique_ptr<PMKDailyAppBookkeeper> bookkeeper_;
    std::shared_ptr<PMKApplicationWhitelist> whitelist_;
    std::shared_ptr<PMKRepositories> repositories_;
    std::shared_ptr<NotificationCenter> center_;
    PMKApplicationPersistor applicationPersistor_;
    std::shared_ptr<PMKDailyAppRecordRepository> appRecordRepository_;
    std::shared_ptr<PMKApplicationRepository> applicationRepository_;
    std::shared_ptr<PMKApplicationIconRepository> applicationIconRepository_;
    bool lastSaveSucceeded_ = true;
    QString lastSaveError_;
    PMKPendingRecords pending_;
    NotificationToken didAddObservation_;
    NotificationToken didRemoveObservation_;
};
