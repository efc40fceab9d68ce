#include "PMKDailyAppRecording.h"

#include "Penmark/Engine/Applications/PMKRunningApplicationBouncer.h"
#include "Penmark/Engine/Applications/PMKRunningApplicationLister.h"
#include "Penmark/Engine/Records/PMKIsoFormatter.h"
#include "Platform/Mockbench/MBXNotificationCenter.h"

#include <spdlog/spdlog.h>

PMKDailyAppRecording::PMKDailyAppRecording(std::shared_ptr<PMKDailyAppBookkeeper> bookkeeper,
                                           std::shared_ptr<PMKApplicationWhitelist> whitelist,
                                           std::shared_ptr<PMKRepositories> repositories,
                                           std::shared_ptr<NotificationCenter> center)
    : bookkeeper_(std::move(bookkeeper)), whitelist_(std::move(whitelist)),
      repositories_(std::move(repositories)),
      center_(center ? std::move(center) : MBXNotificationCenter::defaultCenter()) {}

PMKDailyAppRecording::~PMKDailyAppRecording() = default;

std::shared_ptr<PMKDailyAppRecording>
PMKDailyAppRecording::dailyAppRecording(std::shared_ptr<PMKRepositories> repositories,
                                        std::shared_ptr<NotificationCenter> center,
                                        const ListerFactory& makeLister) {
    if (!repositories) {
        repositories = PMKRepositories::defaultInstance();
    }
    if (!center) {
        center = MBXNotificationCenter::defaultCenter();
    }
    const auto whitelist = std::make_shared<PMKApplicationWhitelist>(
        repositories->applicationRepository()->allApplications(), center);
    auto lister = makeLister ? makeLister() : PMKRunningApplicationLister::runningApplicationLister();
    auto bouncer =
        PMKRunningApplicationBouncer::runningApplicationBouncerWrapping(std::move(lister), whitelist);
    return std::make_shared<PMKDailyAppRecording>(
        PMKDailyAppBookkeeper::bookkeeperWithRunningApplicationLister(std::move(bouncer)), whitelist,
        std::move(repositories), std::move(center));
}

std::shared_ptr<PMKRepositories> PMKDailyAppRecording::repositories() const {
    return repositories_ ? repositories_ : PMKRepositories::defaultInstance();
}

std::shared_ptr<PMKApplicationPersistor> PMKDailyAppRecording::applicationPersistor() {
    if (!applicationPersistor_) {
        applicationPersistor_ = PMKApplicationPersistor::applicationPersistor();
    }
    return applicationPersistor_;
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
    if (const auto pending = pending_.take(descriptionAsIsoDateOnly(bookkeeper_->today()))) {
        bookkeeper_->importStoredValue(*appRecordRepository(), *pending);
        return;
    }
    bookkeeper_->importExistingRecords(*appRecordRepository());
}

bool PMKDailyAppRecording::saveToday() {
    const bool pendingWritten = pending_.retry(*appRecordRepository()->dataStore());
    const bool todayWritten = bookkeeper_->saveAppRecords(*appRecordRepository());
    lastSaveSucceeded_ = pendingWritten && todayWritten;
    return todayWritten;
}

void PMKDailyAppRecording::record() {
    saveToday();
}

void PMKDailyAppRecording::changeRecordingDayTo(const QDateTime& date) {
    if (!saveToday()) {
        spdlog::warn("could not save the application counts of {}; trying again at the next save",
                     descriptionAsIsoDateOnly(bookkeeper_->today()).toStdString());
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
    applicationPersistor()->saveApplications(*whitelist_->applications(), *applicationRepository(),
                                             *applicationIconRepository());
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
    applicationPersistor()->removeApplication(applicationId, *applicationRepository(),
                                              *applicationIconRepository());
    appRecordRepository()->removeAppRecordsOfApplication(applicationId);
}
