#pragma once

#include "Monitoring/File/FileFingerprint.h"
#include "Monitoring/File/FileID.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace Monitoring {

// The fingerprint of each monitored file as it was when its count was last stored, so that the refresh
// reads again only the files that changed since. Kept in memory for the run: the first refresh after the
// start reads every file.
// Shared: the refresh that skips unchanged files and the counting that remembers them.
// Any thread; the map is locked.
class MONITORING_EXPORT FileFingerprints {
public:
    // File systems stamp their times from a coarse clock: a write just after a reading may leave the
    // times the reading saw. A file changed this shortly before its fingerprint was taken is not
    // remembered, so that it is read again at the next refresh.
    static constexpr std::chrono::milliseconds defaultSettling{2000};

    explicit FileFingerprints(std::chrono::nanoseconds settling = defaultSettling) : settling_(settling) {}

    // Whether the file at the path is the one counted last for this file, unchanged since.
    bool isUnchanged(const FileID& fileID, const QString& path) const;
    // The same for the fingerprint just taken of it; none (the file system could not tell) is a change.
    bool isUnchanged(const FileID& fileID, const std::optional<FileFingerprint>& now) const;
    // The fingerprint taken at `takenAt`, just before the file was read for the count that was stored.
    void remember(const FileID& fileID, FileFingerprint fingerprint,
                  std::chrono::system_clock::time_point takenAt);
    void forget(const FileID& fileID);

    // Moves at every remember() and forget(): while it stays, every answer of isUnchanged() stays, so
    // a caller may keep the answers it had.
    std::uint64_t generation() const { return generation_.load(); }

private:
    const std::chrono::nanoseconds settling_;
    mutable std::mutex mutex_;
    std::unordered_map<FileID, FileFingerprint> fingerprints_;
    // Moved under the lock, with the map.
    std::atomic<std::uint64_t> generation_{0};
};

} // namespace Monitoring
