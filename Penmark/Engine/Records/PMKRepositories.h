#pragma once

#include "Penmark/Engine/Icons/PMKApplicationIconRepository.h"
#include "Penmark/Engine/Records/PMKApplicationRepository.h"
#include "Penmark/Engine/Records/PMKCachedApplicationRepository.h"
#include "Penmark/Engine/Records/PMKDailyAppRecordRepository.h"
#include "Penmark/Engine/Records/PMKDailyTotalRecordRepository.h"
#include "Penmark/Engine/Records/PMKInMemoryDataStore.h"

#include <QHash>
#include <memory>
#include <mutex>

namespace PMKRecordFileName {
inline const QString dailyTotals = QStringLiteral("word_count_stats.plist");
inline const QString appRecords = QStringLiteral("app_records.plist");
inline const QString applications = QStringLiteral("applications.plist");
inline const QString applicationIcons = QStringLiteral("application_icons");
} // namespace PMKRecordFileName

// Hands out the engine's repositories over the files of the records folder, or, in in-memory mode,
// over one reusable in-memory store per file name (and an icon folder where nothing can be stored).
// Shared: held by the composition root, the daily recording and the windows that read the records.
// Main thread only.
class PMKRepositories {
public:
    enum class Storage {
        files,    // the record files of the folder
        inMemory, // one in-memory store per file name, nothing on disk (tests)
    };

    // The workspace (required: the program stops without it) goes to the application factories it makes.
    // Without a folder, the records folder of PMKDataFolder, worked out (and created) for every path.
    explicit PMKRepositories(std::shared_ptr<Workspace> workspace, QString folder = {},
                             Storage storage = Storage::files);

    // The program's registry, for the composition root and tests: the one set, else one made at the first
    // request over the shared workspace.
    static std::shared_ptr<PMKRepositories> defaultInstance();
    // nullptr makes a new default instance at the next request.
    static void setDefaultInstance(std::shared_ptr<PMKRepositories> instance);
    static void resetDefaultInstance() { setDefaultInstance(nullptr); }
    bool isUsingInMemoryStores() const { return storage_ == Storage::inMemory; }

    std::shared_ptr<PMKDailyTotalRecordRepository> dailyTotalRecordRepository();
    std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository();
    // The per-application records read day by day as they are asked for (nothing kept), with the
    // applications read once.
    std::shared_ptr<PMKDailyAppRecordRepository> cachedDailyAppRecordRepository();
    std::shared_ptr<PMKApplicationRepository> applicationRepository();
    std::shared_ptr<PMKCachedApplicationRepository> cachedApplicationRepository();
    std::unique_ptr<PMKApplicationIconImageLoader> applicationIconImageLoader();
    std::shared_ptr<PMKApplicationIconRepository> applicationIconRepository();

    std::shared_ptr<PMKDataStore> dataStoreWithFileName(const QString& fileName);
    std::shared_ptr<PMKInMemoryDataStore> reusableDataStoreForIdentifier(const QString& fileName);
    // The path of a file in the records folder; empty when the folder is not available.
    QString defaultFilePathAppending(const QString& fileName) const;
    QString applicationSupportDirectory() const;
    const std::shared_ptr<Workspace>& workspace() const { return workspace_; }

    // Removes what interrupted saves left in the records folder: the temporary files of the record files,
    // their journals and the icon files, and folds the journals into their files. Only at start, while this
    // process holds the single-instance lock (no other save can be under way). Answers how many files were
    // removed.
    int removeLeftoversOfInterruptedSaves() const;
    // Has the day record files read on a thread of the pool: each one's index made, and a version not known
    // sound (another program's, or one this program has not read whole yet) checked, so that neither the
    // first window opening nor the first fold reads years of days on the main thread.
    void checkRecordFilesElsewhere() const;

private:
    std::shared_ptr<Workspace> workspace_;
    QString folder_;
    Storage storage_;
    std::mutex mutex_;
    QHash<QString, std::shared_ptr<PMKInMemoryDataStore>> inMemoryDataStores_;
    // One for the run: an application without an icon is logged once, not at every window's opening.
    std::shared_ptr<PMKMissingIconLog> missingIconLog_ = std::make_shared<PMKMissingIconLog>();
};
