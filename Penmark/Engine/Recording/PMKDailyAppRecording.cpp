#include "PMKDailyAppRecording.h"

#include "Penmark/Engine/Applications/PMKRunningApplicationBouncer.h"
#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <spdlog/spdlog.h>

PMKDailyAppRecording::PMKDailyAppRecording(std::unique_ptr<PMKDailyAppBookkeeper> bookkeeper,
                                           std::shared_ptr<PMKApplicationWhitelist> whitelist,
                                           std::shared_ptr<PMKRepositories> repositories,
                                           std::shared_ptr<NotificationCenter> center)
    : bookkeeper_(std::move(bookkeeper)), whitelist_(std::move(whitelist)),
      repositories_(std::move(repositories)), center_(std::move(center)) {
    if (!bookkeeper_ || !whitelist_ || !repositories_ || !center_) {
        programStop(
            QStringLiteral("the per-application recording was made without one of its collaborators"));
    }
}

PMKDailyAppRecording::~PMKDailyAppRecording() = default;

std::shared_ptr<PMKDailyAppRecording>
PMKDailyAppRecording::dailyAppRecording(std::shared_ptr<PMKRepositories> repositories,
                                        std::shared_ptr<NotificationCenter> center,
                                        const ListerFactory& makeLister) {
    const auto applicationRepository = repositories->applicationRepository();
    const auto watched = readWatchedApplications(*applicationRepository);
    const auto whitelist = std::make_shared<PMKApplicationWhitelist>(watched, center);
    auto bouncer = PMKRunningApplicationBouncer::runningApplicationBouncerWrapping(makeLister(), whitelist);
    return std::make_shared<PMKDailyAppRecording>(
        PMKDailyAppBookkeeper::bookkeeperWithRunningApplicationLister(std::move(bouncer)), whitelist,
        std::move(repositories), std::move(center));
}

std::shared_ptr<PMKApplications>
PMKDailyAppRecording::readWatchedApplications(PMKApplicationRepository& repository) {
    // A damaged file would read as an empty watch list and be replaced at the next change of it: it is
    // kept aside at once, and said at every start while the watch list is empty.
    repository.dataStore()->moveAsideIfDamaged();
    auto applications = repository.allApplications();
    if (applications->count() == 0) {
        if (const QStringList copies = repository.dataStore()->damagedCopies(); !copies.isEmpty()) {
            spdlog::warn(
                "the watch list is empty: the applications file could not be read and was kept as {}; "
                "the applications it listed are counted again once they are added to the watch list",
                copies.last().toStdString());
        }
    }
    return applications;
}

std::shared_ptr<PMKRepositories> PMKDailyAppRecording::repositories() const {
    return repositories_;
}

std::shared_ptr<PMKDailyAppRecordRepository> PMKDailyAppRecording::appRecordRepository() {
    if (!appRecordRepository_) {
        appRecordRepository_ = repositories()->dailyAppRecordRepository();
    }
    return appRecordRepository_;
}

std::shared_ptr<PMKApplicationRepository> PMKDailyAppRecording::applicationRepository() {
    if (!applicationRepository_) {
        applicationRepository_ = repositories()->applicationRepository();
    }
    return applicationRepository_;
}

std::shared_ptr<PMKApplicationIconRepository> PMKDailyAppRecording::applicationIconRepository() {
    if (!applicationIconRepository_) {
        applicationIconRepository_ = repositories()->applicationIconRepository();
    }
    return applicationIconRepository_;
}

void PMKDailyAppRecording::startWithDate(const QDateTime& date) {
    bookkeeper_->resetTodayTo(date);
    importToday();
    subscribeToWhitelist();
}

void PMKDailyAppRecording::importToday() {
    // A day whose save is still pending holds newer counts than its stored entry.
    if (const auto pending = pending_.take(bookkeeper_->todayKey())) {
        bookkeeper_->importStoredValue(*appRecordRepository(), *pending);
        return;
    }
    bookkeeper_->importExistingRecords(*appRecordRepository());
}

bool PMKDailyAppRecording::saveToday() {
    const bool pendingWritten = pending_.retry(*appRecordRepository()->dataStore());
    const bool todayWritten = bookkeeper_->saveAppRecords(*appRecordRepository());
    lastSaveSucceeded_ = pendingWritten && todayWritten;
    lastSaveError_ = lastSaveSucceeded_ ? QString() : appRecordRepository()->dataStore()->lastWriteError();
    return todayWritten;
}

void PMKDailyAppRecording::record() {
    if (!saveToday()) {
        spdlog::warn("could not save the application counts; trying again at the next save");
    }
}

void PMKDailyAppRecording::changeRecordingDayTo(const QDateTime& date) {
    if (!saveToday()) {
        spdlog::warn("could not save the application counts of {}; trying again at the next save",
                     bookkeeper_->todayKey().toStdString());
        if (const auto entry = bookkeeper_->appRecordEntry()) {
            pending_.add(*entry);
        }
    }
    bookkeeper_->resetTodayTo(date);
    importToday();
}

void PMKDailyAppRecording::recordIntoFragment(PMKDayFragmentIndex fragment) {
    bookkeeper_->activateFragment(fragment);
}

void PMKDailyAppRecording::stop() {
    record();
    // The minute's saves went to the journal: the file itself holds the day again from now on.
    if (!appRecordRepository()->dataStore()->foldJournal()) {
        spdlog::warn("could not fold the application counts' journal into its file; it is folded at the next "
                     "start");
    }
    unsubscribeFromWhitelist();
}

std::vector<std::shared_ptr<PMKApplicationScore>> PMKDailyAppRecording::dailyApplicationScores() const {
    return bookkeeper_->allScores();
}

void PMKDailyAppRecording::wordCountDidIncrease() {
    bookkeeper_->increaseScoreOfFrontmostApplication();
}

void PMKDailyAppRecording::subscribeToWhitelist() {
    didAddObservation_ =
        center_->addObserver(PMKWhitelistDidAddApplicationNotification, whitelist_.get(),
                             [this](const Notification& n) { whitelistDidAddApplication(n); });
    didRemoveObservation_ =
        center_->addObserver(PMKWhitelistDidRemoveApplicationNotification, whitelist_.get(),
                             [this](const Notification& n) { whitelistDidRemoveApplication(n); });
}

void PMKDailyAppRecording::unsubscribeFromWhitelist() {
    didAddObservation_.reset();
    didRemoveObservation_.reset();
}

void PMKDailyAppRecording::whitelistDidAddApplication(const Notification&) {
    // A failure is logged by the persistor; the whole list is written again with the next change.
    static_cast<void>(applicationPersistor_.saveApplications(
        *whitelist_->applications(), *applicationRepository(), *applicationIconRepository()));
}

PMKApplicationId PMKDailyAppRecording::retrieveApplicationId(const Notification& notification) {
    return PMKApplicationId(notification.userInfo.value(PMKWhitelistApplicationIdKey).toString());
}

void PMKDailyAppRecording::whitelistDidRemoveApplication(const Notification& notification) {
    const PMKApplicationId applicationId = retrieveApplicationId(notification);
    if (applicationId.identifier().isEmpty()) {
        return;
    }
    bookkeeper_->removeApplication(applicationId);
    pending_.removeApplication(applicationId);
    // A failure is logged by the persistor; the application is no longer counted either way.
    static_cast<void>(applicationPersistor_.removeApplication(applicationId, *applicationRepository(),
                                                              *applicationIconRepository()));
    if (!appRecordRepository()->removeAppRecordsOfApplication(applicationId)) {
        spdlog::warn("could not remove the stored counts of an application taken off the watch list");
    }
}
