#include "PMKDailyAppBookkeeper.h"

#include "Penmark/Engine/Records/PMKIsoFormatter.h"

#include <QSet>
#include <algorithm>

namespace {

QString elementIdentifier(const QVariant& element) {
    return element.toMap().value(PMKApplicationScoreKey::identifier).toString();
}

} // namespace

PMKDailyAppBookkeeper::PMKDailyAppBookkeeper(
    std::shared_ptr<PMKApplicationScores> applicationScores,
    std::shared_ptr<PMKKnowsRunningApplications> runningApplicationLister)
    : applicationScores_(std::move(applicationScores)),
      runningApplicationLister_(std::move(runningApplicationLister)) {}

std::shared_ptr<PMKDailyAppBookkeeper> PMKDailyAppBookkeeper::bookkeeperWithRunningApplicationLister(
    std::shared_ptr<PMKKnowsRunningApplications> lister) {
    return std::make_shared<PMKDailyAppBookkeeper>(emptyApplicationScores(), std::move(lister));
}

std::shared_ptr<PMKApplicationScores> PMKDailyAppBookkeeper::emptyApplicationScores() {
    return PMKApplicationScores::applicationScoresWithActiveFragment(PMKDayFragmentIndex(0));
}

std::shared_ptr<PMKDailyAppRecordFactory> PMKDailyAppBookkeeper::appRecordFactory() const {
    if (!appRecordFactory_) {
        appRecordFactory_ = PMKDailyAppRecordFactory::recordFactory();
    }
    return appRecordFactory_;
}

QDateTime PMKDailyAppBookkeeper::today() const {
    return dateWithIrrelevantTimeFromIsoString(todayKey_);
}

void PMKDailyAppBookkeeper::resetTodayTo(const QDateTime& date) {
    applicationScores_->clearAllScores();
    unreadableElements_.clear();
    todayKey_ = descriptionAsIsoDateOnly(date);
}

void PMKDailyAppBookkeeper::importExistingRecords(PMKDailyAppRecordRepository& repository) {
    const auto stored = repository.dataStore()->findForKey(todayKey_);
    if (stored && !stored->isEmpty()) {
        importStoredValue(repository, stored->first());
    }
}

void PMKDailyAppBookkeeper::importStoredValue(PMKDailyAppRecordRepository& repository,
                                              const QVariant& storedValue) {
    const auto records = repository.recordFactory()->reconstituteRecordSetForDate(today(), storedValue);
    if (!records) {
        return;
    }
    applicationScores_->replaceScoresWithRecords(*records);
    if (const auto active = applicationScores_->activeFragment()) {
        applicationScores_->activateFragment(*active);
    }
    QSet<QString> rebuilt;
    for (const auto& record : records->toSet()) {
        if (record->application()) {
            rebuilt.insert(record->application()->identifier());
        }
    }
    for (const QVariant& element : storedValue.toList()) {
        if (!rebuilt.contains(elementIdentifier(element))) {
            unreadableElements_.append(element);
        }
    }
}

void PMKDailyAppBookkeeper::increaseScoreOfFrontmostApplication() {
    if (const PMKApplicationRef application = runningApplicationLister_->frontmostApplication()) {
        adoptUnreadableElement(application);
        applicationScores_->increaseScoreOfApplication(application);
    }
}

void PMKDailyAppBookkeeper::adoptUnreadableElement(const PMKApplicationRef& application) {
    if (unreadableElements_.isEmpty() ||
        applicationScores_->applicationWithId(application->applicationId())) {
        return;
    }
    const auto element = std::find_if(
        unreadableElements_.cbegin(), unreadableElements_.cend(),
        [&](const QVariant& candidate) { return elementIdentifier(candidate) == application->identifier(); });
    if (element == unreadableElements_.cend()) {
        return;
    }
    const auto wordCount = applicationScores_->wordCountFactory().salvageDailyWordCount(
        element->toMap().value(PMKApplicationScoreKey::counts).toList());
    unreadableElements_.erase(element);
    if (const auto active = applicationScores_->activeFragment()) {
        wordCount->setCurrentFragment(*active);
    }
    applicationScores_->setWordCount(wordCount, application);
}

void PMKDailyAppBookkeeper::removeApplication(const PMKApplicationId& applicationId) {
    applicationScores_->removeScoreOfApplication(applicationId);
    unreadableElements_.removeIf(
        [&](const QVariant& element) { return elementIdentifier(element) == applicationId.identifier(); });
}

std::shared_ptr<PMKDailyAppRecordSet> PMKDailyAppBookkeeper::appRecordSet() const {
    if (applicationScores_->count() == 0) {
        return nullptr;
    }
    return appRecordFactory()->createRecordSetForDate(today(), allScores());
}

std::optional<QVariantMap> PMKDailyAppBookkeeper::appRecordEntry() const {
    const auto recordSet = appRecordSet();
    if (!recordSet) {
        return std::nullopt;
    }
    QVariantMap entry = recordSet->dictionaryRepresentation().toMap();
    if (entry.size() != 1) {
        return std::nullopt;
    }
    QSet<QString> counted;
    for (const auto& score : allScores()) {
        counted.insert(score->application()->identifier());
    }
    QVariantList elements = entry.first().toList();
    for (const QVariant& element : unreadableElements_) {
        // An application counted again today is written from its live count.
        if (!counted.contains(elementIdentifier(element))) {
            elements.append(element);
        }
    }
    entry.first() = elements;
    return entry;
}

bool PMKDailyAppBookkeeper::saveAppRecords(PMKDailyAppRecordRepository& repository) {
    const auto entry = appRecordEntry();
    if (!entry) {
        return true;
    }
    return repository.dataStore()->store(*entry);
}
