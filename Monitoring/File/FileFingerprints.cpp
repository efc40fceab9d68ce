#include "Monitoring/File/FileFingerprints.h"

#include <algorithm>

namespace Monitoring {

bool FileFingerprints::isUnchanged(const FileID& fileID, const QString& path) const {
    {
        std::lock_guard lock(mutex_);
        if (!fingerprints_.contains(fileID)) {
            return false;
        }
    }
    // The file system is asked outside the lock.
    return isUnchanged(fileID, FileFingerprint::ofPath(path));
}

bool FileFingerprints::isUnchanged(const FileID& fileID, const std::optional<FileFingerprint>& now) const {
    if (!now) {
        return false;
    }
    std::lock_guard lock(mutex_);
    const auto known = fingerprints_.find(fileID);
    return known != fingerprints_.end() && known->second == *now;
}

void FileFingerprints::remember(const FileID& fileID, FileFingerprint fingerprint,
                                std::chrono::system_clock::time_point takenAt) {
    using namespace std::chrono;
    const auto stamp = [](std::int64_t seconds, std::uint32_t nanoseconds) {
        return system_clock::time_point(
            duration_cast<system_clock::duration>(seconds * 1s + nanoseconds * 1ns));
    };
    const auto changed = std::max(stamp(fingerprint.modifiedSeconds, fingerprint.modifiedNanoseconds),
                                  stamp(fingerprint.changedSeconds, fingerprint.changedNanoseconds));
    std::lock_guard lock(mutex_);
    ++generation_;
    if (changed >= takenAt - settling_) {
        fingerprints_.erase(fileID);
        return;
    }
    fingerprints_.insert_or_assign(fileID, std::move(fingerprint));
}

void FileFingerprints::forget(const FileID& fileID) {
    std::lock_guard lock(mutex_);
    ++generation_;
    fingerprints_.erase(fileID);
}

} // namespace Monitoring
