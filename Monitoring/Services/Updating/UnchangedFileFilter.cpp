#include "Monitoring/Services/Updating/UnchangedFileFilter.h"

#include "Monitoring/File/FileFingerprints.h"
#include "Monitoring/File/FileStatus.h"
#include "Monitoring/URL/BookmarkData.h"
#include "Monitoring/URL/FilePath.h"
#include "Monitoring/URL/URLResolver.h"

namespace Monitoring {

void UnchangedFileFilter::setFiles(const std::vector<Bookmark>& bookmarks, const URLResolver& resolver) {
    files_.clear();
    files_.reserve(bookmarks.size());
    toRefresh_.clear();
    toRefresh_.reserve(bookmarks.size());
    for (const auto& bookmark : bookmarks) {
        Watched file{bookmark, {}, {}, {}, std::nullopt, 0};
        if (auto recorded = BookmarkData::decode(bookmark.data());
            recorded && !resolver.isInTrash(recorded->path)) {
            file.encodedPath = FilePath::encode(recorded->path);
            file.path = std::move(recorded->path);
            file.identity = recorded->identity;
        }
        files_.push_back(std::move(file));
    }
}

const std::vector<Bookmark>& UnchangedFileFilter::filesToRefresh(const FileFingerprints* fingerprints) {
    toRefresh_.clear();
    // Read before the answers it stands for: a change made meanwhile moves it past the value kept.
    const std::uint64_t generation = fingerprints != nullptr ? fingerprints->generation() : 0;
    for (auto& file : files_) {
        if (fingerprints == nullptr || !isUnchanged(file, *fingerprints, generation)) {
            toRefresh_.push_back(file.bookmark);
        }
    }
    return toRefresh_;
}

bool UnchangedFileFilter::isUnchanged(Watched& file, const FileFingerprints& fingerprints,
                                      std::uint64_t generation) const {
    if (file.path.isEmpty()) {
        return false;
    }
    auto status = FileStatus::ofEncodedPath(file.encodedPath, file.path);
    // Another file at the path, or none, or one the file system could not fingerprint.
    if (!status || !status->identity.sameFileAs(file.identity) || !status->fingerprint) {
        file.unchanged.reset();
        return false;
    }
    if (file.unchanged && file.generation == generation && *file.unchanged == *status->fingerprint) {
        return true;
    }
    if (!fingerprints.isUnchanged(file.bookmark.fileID(), status->fingerprint)) {
        file.unchanged.reset();
        return false;
    }
    file.unchanged = std::move(status->fingerprint);
    file.generation = generation;
    return true;
}

} // namespace Monitoring
