#include "Penmark/Engine/Records/PMKRepositories.h"

#include "Penmark/Engine/Records/PMKDataFolder.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"
#include "Penmark/Engine/Records/PMKRecordFileCheck.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Platform/PropertyList/AtomicFileWriter.h"
#include "Platform/PropertyList/PrivateDirectory.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <spdlog/spdlog.h>

namespace {

std::mutex defaultInstanceMutex;
std::shared_ptr<PMKRepositories>& defaultInstanceSlot() {
    static std::shared_ptr<PMKRepositories> slot;
    return slot;
}

const QString nowhere = QStringLiteral("/dev/null");

} // namespace

PMKRepositories::PMKRepositories(std::shared_ptr<Workspace> workspace, QString folder, Storage storage)
    : workspace_(std::move(workspace)), folder_(std::move(folder)), storage_(storage) {
    if (!workspace_) {
        programStop(QStringLiteral("the record repositories were made without a workspace"));
    }
}

std::shared_ptr<PMKRepositories> PMKRepositories::defaultInstance() {
    std::lock_guard lock(defaultInstanceMutex);
    auto& slot = defaultInstanceSlot();
    if (!slot) {
        slot = std::make_shared<PMKRepositories>(Workspace::shared());
    }
    return slot;
}

void PMKRepositories::setDefaultInstance(std::shared_ptr<PMKRepositories> instance) {
    std::lock_guard lock(defaultInstanceMutex);
    defaultInstanceSlot() = std::move(instance);
}

std::shared_ptr<PMKDailyTotalRecordRepository> PMKRepositories::dailyTotalRecordRepository() {
    return PMKDailyTotalRecordRepository::repositoryWithDataStore(
        dataStoreWithFileName(PMKRecordFileName::dailyTotals));
}

std::shared_ptr<PMKDailyAppRecordRepository> PMKRepositories::dailyAppRecordRepository() {
    // Records are rebuilt with the applications of this registry's folder.
    auto scoreFactory = std::make_shared<PMKApplicationScoreFactory>(applicationRepository());
    return PMKDailyAppRecordRepository::repositoryWithDataStore(
        dataStoreWithFileName(PMKRecordFileName::appRecords),
        std::make_shared<PMKDailyAppRecordFactory>(std::move(scoreFactory)));
}

std::shared_ptr<PMKDailyAppRecordRepository> PMKRepositories::cachedDailyAppRecordRepository() {
    // Days are read as they are asked for; only the applications are read once.
    auto store = dataStoreWithFileName(PMKRecordFileName::appRecords);
    auto scoreFactory = std::make_shared<PMKApplicationScoreFactory>(cachedApplicationRepository());
    return PMKDailyAppRecordRepository::repositoryWithDataStore(
        std::move(store), std::make_shared<PMKDailyAppRecordFactory>(std::move(scoreFactory)));
}

std::shared_ptr<PMKApplicationRepository> PMKRepositories::applicationRepository() {
    return PMKApplicationRepository::repositoryWithDataStore(
        dataStoreWithFileName(PMKRecordFileName::applications),
        std::make_shared<PMKApplicationFactory>(applicationIconRepository(), workspace_));
}

std::shared_ptr<PMKCachedApplicationRepository> PMKRepositories::cachedApplicationRepository() {
    return std::make_shared<PMKCachedApplicationRepository>(
        dataStoreWithFileName(PMKRecordFileName::applications),
        std::make_shared<PMKApplicationFactory>(applicationIconRepository(), workspace_));
}

std::unique_ptr<PMKApplicationIconImageLoader> PMKRepositories::applicationIconImageLoader() {
    if (isUsingInMemoryStores()) {
        return PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath(nowhere);
    }
    return PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath(
        defaultFilePathAppending(PMKRecordFileName::applicationIcons));
}

std::shared_ptr<PMKApplicationIconRepository> PMKRepositories::applicationIconRepository() {
    return PMKApplicationIconRepository::repositoryWithImageLoader(applicationIconImageLoader(),
                                                                   missingIconLog_);
}

std::shared_ptr<PMKDataStore> PMKRepositories::dataStoreWithFileName(const QString& fileName) {
    if (isUsingInMemoryStores()) {
        return reusableDataStoreForIdentifier(fileName);
    }
    // The day records change every minute in one entry, today's: those saves go to a journal.
    const bool byDay =
        fileName == PMKRecordFileName::dailyTotals || fileName == PMKRecordFileName::appRecords;
    return std::make_shared<PMKFilesystemDataStore>(defaultFilePathAppending(fileName),
                                                    byDay ? PMKFilesystemDataStore::Journal::BesideFile
                                                          : PMKFilesystemDataStore::Journal::None);
}

std::shared_ptr<PMKInMemoryDataStore>
PMKRepositories::reusableDataStoreForIdentifier(const QString& fileName) {
    std::lock_guard lock(mutex_);
    auto& store = inMemoryDataStores_[fileName];
    if (!store) {
        store = std::make_shared<PMKInMemoryDataStore>();
    }
    return store;
}

QString PMKRepositories::defaultFilePathAppending(const QString& fileName) const {
    const QString folder = applicationSupportDirectory();
    if (folder.isEmpty()) {
        return {};
    }
    return QDir(folder).filePath(fileName);
}

QString PMKRepositories::applicationSupportDirectory() const {
    if (folder_.isEmpty()) {
        return PMKDataFolder::applicationSupportDirectory();
    }
    return PrivateDirectory::ensure(folder_) ? folder_ : QString();
}

void PMKRepositories::checkRecordFilesElsewhere() const {
    if (isUsingInMemoryStores()) {
        return;
    }
    const QString folder = applicationSupportDirectory();
    if (folder.isEmpty()) {
        return;
    }
    for (const QString& name : {PMKRecordFileName::dailyTotals, PMKRecordFileName::appRecords}) {
        PMKRecordFileCheck::checkElsewhere(QDir(folder).filePath(name));
    }
}

int PMKRepositories::removeLeftoversOfInterruptedSaves() const {
    if (isUsingInMemoryStores()) {
        return 0;
    }
    const QString folder = applicationSupportDirectory();
    if (folder.isEmpty()) {
        return 0;
    }
    int removed = 0;
    for (const QString& name :
         {PMKRecordFileName::dailyTotals, PMKRecordFileName::appRecords, PMKRecordFileName::applications}) {
        removed += AtomicFileWriter::removeLeftovers(QDir(folder).filePath(name));
    }
    // The journals of the day records: their interrupted saves, then the journal itself, folded into its
    // file so that the files at rest hold every day again.
    for (const QString& name : {PMKRecordFileName::dailyTotals, PMKRecordFileName::appRecords}) {
        const QString path = QDir(folder).filePath(name);
        PMKFilesystemDataStore store(path, PMKFilesystemDataStore::Journal::BesideFile);
        removed += AtomicFileWriter::removeLeftovers(store.journalPath());
        if (!store.foldJournal()) {
            spdlog::warn("the journal of {} stays beside it until the next save", name.toStdString());
        }
    }
    // Icon files are named after their applications: every ".NAME.tmp-XXXXXX" there names its file.
    const QDir icons(QDir(folder).filePath(PMKRecordFileName::applicationIcons));
    static const QRegularExpression leftover(QStringLiteral("^\\.(.+)\\.tmp-.{6}$"));
    QSet<QString> iconFiles;
    for (const QString& entry : icons.entryList({QStringLiteral(".*.tmp-*")}, QDir::Files | QDir::Hidden)) {
        const auto match = leftover.match(entry);
        if (match.hasMatch()) {
            iconFiles.insert(match.captured(1));
        }
    }
    for (const QString& name : iconFiles) {
        removed += AtomicFileWriter::removeLeftovers(icons.filePath(name));
    }
    if (removed > 0) {
        spdlog::info("removed {} temporary files left by interrupted saves in {}", removed,
                     folder.toStdString());
    }
    return removed;
}
