#include "Watchpanel/Window/FileWordCountInteractor.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataFileWordCountReader.h"
#include "Ledgerline/CoreData/CoreDataGroupRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ErrorHandler.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/File/File.h"
#include "Monitoring/Group/Group.h"
#include "Monitoring/URL/BookmarkData.h"

#include <QHash>
#include <memory>
#include <spdlog/spdlog.h>

namespace Watchpanel {

using namespace Monitoring;

namespace {

// The path the bookmark last found the file at, else the folder and name it was added with.
QString documentPath(const File& file) {
    if (const auto recorded = BookmarkData::recordedPath(file.bookmarkData())) {
        return *recorded;
    }
    return file.lastKnownPath() + QLatin1Char('/') + file.name();
}

std::optional<FileWordCountData> readFile(Ledgerline::UnitOfWork& unitOfWork, const FileID& fileID) {
    const auto file = Ledgerline::CoreDataFileStore(unitOfWork).fileWithID(fileID);
    if (!file) {
        Ledgerline::ReportError error = Ledgerline::ErrorHandler::errorWithMessage(
            QStringLiteral("Could not determine file name for ") + fileID.identifier() +
                QStringLiteral(" (not yet stored?)."),
            QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__), __LINE__);
        Ledgerline::ServiceLocator::sharedErrorHandler()->handle(&error);
        return std::nullopt;
    }
    const auto count = Ledgerline::CoreDataFileWordCountReader(unitOfWork).currentWordCountForID(fileID);
    return FileWordCountData{
        fileID,           file->name(),     count ? count->displayWordCount() : 0, documentPath(*file),
        file->isPaused(), count.has_value()};
}

std::optional<GroupData> readGroup(Ledgerline::UnitOfWork& unitOfWork, const GroupID& groupID) {
    const auto group = Ledgerline::CoreDataGroupRepository(unitOfWork).groupWithID(groupID);
    if (!group) {
        return std::nullopt;
    }
    return GroupData{group->groupID(), group->title()};
}

FileWordCountInteractor::AllData readAll(Ledgerline::UnitOfWork& unitOfWork) {
    QHash<QString, std::uint64_t> counts;
    for (const auto& count : Ledgerline::CoreDataFileWordCountReader(unitOfWork).allCurrentWordCounts()) {
        counts.insert(count.fileID().identifier(), count.displayWordCount());
    }
    FileWordCountInteractor::AllData all;
    QHash<QString, std::size_t> groupIndex;
    for (const auto& group : Ledgerline::CoreDataGroupRepository(unitOfWork).allGroups()) {
        groupIndex.insert(group->groupID().identifier(), all.grouped.size());
        all.grouped.push_back({GroupData{group->groupID(), group->title()}, {}});
    }
    int uncounted = 0;
    for (const auto& file : Ledgerline::CoreDataFileStore(unitOfWork).allFiles()) {
        const FileID fileID = file->fileID();
        const auto count = counts.constFind(fileID.identifier());
        if (count == counts.cend()) {
            // Listed all the same: a file that was never counted must stay visible, or it could never be
            // removed from the window.
            ++uncounted;
        }
        FileWordCountData data{
            fileID,           file->name(),          count == counts.cend() ? 0 : *count, documentPath(*file),
            file->isPaused(), count != counts.cend()};
        const auto groupID = file->groupID();
        const auto index = groupID ? groupIndex.constFind(groupID->identifier()) : groupIndex.cend();
        if (index != groupIndex.cend()) {
            all.grouped[*index].filesData.push_back(std::move(data));
        } else {
            all.ungrouped.push_back(std::move(data));
        }
    }
    if (uncounted > 0) {
        spdlog::info("{} monitored file(s) without a stored word count, shown without one until counted",
                     uncounted);
    }
    all.unreadableReasons = Ledgerline::CoreDataFileWordCountReader(unitOfWork).unreadableReasons();
    return all;
}

// Runs `read` in a unit of work and hands its result to `completion` from the final block.
template <class Result>
void readInUnitOfWork(std::function<Result(Ledgerline::UnitOfWork&)> read,
                      std::function<void(const std::optional<Result>&)> completion) {
    auto result = std::make_shared<std::optional<Result>>();
    Ledgerline::unitOfWork()
        ->when([read = std::move(read), result](Ledgerline::UnitOfWork& unitOfWork) {
            *result = read(unitOfWork);
        })
        .finally([result, completion = std::move(completion)] { completion(*result); })
        .execute();
}

} // namespace

FileWordCountInteractor::FileWordCountInteractor() = default;
FileWordCountInteractor::~FileWordCountInteractor() = default;

void FileWordCountInteractor::fileWordCountDataForID(const FileID& fileID, FileCompletion completion) {
    readInUnitOfWork<std::optional<FileWordCountData>>(
        [fileID](Ledgerline::UnitOfWork& unitOfWork) { return readFile(unitOfWork, fileID); },
        [completion = std::move(completion)](const std::optional<std::optional<FileWordCountData>>& data) {
            completion(data ? *data : std::nullopt);
        });
}

void FileWordCountInteractor::groupDataForID(const GroupID& groupID, GroupCompletion completion) {
    readInUnitOfWork<std::optional<GroupData>>(
        [groupID](Ledgerline::UnitOfWork& unitOfWork) { return readGroup(unitOfWork, groupID); },
        [completion = std::move(completion)](const std::optional<std::optional<GroupData>>& data) {
            completion(data ? *data : std::nullopt);
        });
}

void FileWordCountInteractor::fileWordCountDataInGroup(const FileID& fileID, const GroupID& groupID,
                                                       FileInGroupCompletion completion) {
    using Pair = std::pair<std::optional<FileWordCountData>, std::optional<GroupData>>;
    readInUnitOfWork<Pair>(
        [fileID, groupID](Ledgerline::UnitOfWork& unitOfWork) {
            return Pair(readFile(unitOfWork, fileID), readGroup(unitOfWork, groupID));
        },
        [completion = std::move(completion)](const std::optional<Pair>& data) {
            completion(data ? data->first : std::nullopt, data ? data->second : std::nullopt);
        });
}

void FileWordCountInteractor::allFileWordCountData(AllCompletion completion) {
    readInUnitOfWork<AllData>(readAll, std::move(completion));
}

} // namespace Watchpanel
