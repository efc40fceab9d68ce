#include "PMKDailyAppBookkeeper.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Platform/Diagnostics/NamedException.h"

#include <QSet>
#include <algorithm>
#include <spdlog/spdlog.h>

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

std::unique_ptr<PMKDailyAppBookkeeper> PMKDailyAppBookkeeper::bookkeeperWithRunningApplicationLister(
    std::shared_ptr<PMKKnowsRunningApplications> lister) {
    return std::make_unique<PMKDailyAppBookkeeper>(emptyApplicationScores(), std::move(lister));
}

std::shared_ptr<PMKApplicationScores> PMKDailyAppBookkeeper::emptyApplicationScores() {
    return PMKApplicationScores::applicationScoresWithActiveFragment(PMKDayFragmentIndex(0));
}

QDateTime PMKDailyAppBookkeeper::today() const {
    return dateWithIrrelevantTimeFromIsoString(todayKey_);
}

void PMKDailyAppBookkeeper::resetTodayTo(const QDateTime& date) {
    applicationScores_->clearAllScores();
    unreadableElements_.clear();
    damage_.clear();
    damagedDay_ = false;
    damagedIdentifiers_.clear();
    todayKey_ = descriptionAsIsoDateOnly(date);
}

void PMKDailyAppBookkeeper::importExistingRecords(PMKDailyAppRecordRepository& repository) {
    const QString& key = todayKey_;
    const auto stored = repository.dataStore()->findForKey(key);
    if (!stored || stored->isEmpty()) {
        return;
    }
    damage_ = damageIn(stored->first());
    if (!damage_.isEmpty()) {
        spdlog::warn("the stored application counts of {} cannot all be read: {}", key.toStdString(),
                     damage_.toStdString());
        damagedDay_ = stored->first().typeId() != QMetaType::QVariantList;
        for (const QVariant& element : stored->first().toList()) {
            if (isDamagedElement(element)) {
                damagedIdentifiers_.insert(elementIdentifier(element));
            }
        }
    }
    importStoredValue(repository, stored->first());
}

bool PMKDailyAppBookkeeper::isDamagedElement(const QVariant& element) {
    if (element.typeId() != QMetaType::QVariantMap ||
        element.toMap().value(PMKApplicationScoreKey::identifier).typeId() != QMetaType::QString) {
        return true;
    }
    try {
        PMKWordCountFactory().reconstituteDailyWordCount(
            element.toMap().value(PMKApplicationScoreKey::counts).toList());
        return false;
    } catch (const NamedException&) {
        return true;
    }
}

QString PMKDailyAppBookkeeper::damageIn(const QVariant& storedValue) {
    if (storedValue.typeId() != QMetaType::QVariantList) {
        return QStringLiteral("not a list of applications' counts");
    }
    const QVariantList elements = storedValue.toList();
    const auto damaged = std::count_if(elements.cbegin(), elements.cend(), isDamagedElement);
    if (damaged == 0) {
        return {};
    }
    return QStringLiteral("%1 of its applications' counts are not lists of 24 word counts").arg(damaged);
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
    return appRecordFactory_.createRecordSetForDate(today(), allScores());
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
    // Damaged elements are written back as they were, unless their application counts again today (or
    // the day was no list at all): then the file is kept aside before the save replaces them.
    bool replacesDamage = damagedDay_;
    for (const auto& score : allScores()) {
        replacesDamage = replacesDamage || damagedIdentifiers_.contains(score->application()->identifier());
    }
    if (replacesDamage) {
        // A copy that cannot be kept is logged by the store, which then refuses this save and the later ones.
        static_cast<void>(repository.dataStore()->keepCopyOfDamagedEntry(entry->firstKey(), damage_));
        damagedDay_ = false;
        damagedIdentifiers_.clear();
    }
    return repository.dataStore()->store(*entry);
}
