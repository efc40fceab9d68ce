#pragma once

#include "Monitoring/File/FileFingerprint.h"
#include "Monitoring/URL/Bookmark.h"
#include "Monitoring/URL/FileReference.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace Monitoring {

class FileFingerprints;
class URLResolver;

// The refresh's first look at the monitored files: one statx per file, and nothing more for a file that is
// at its recorded path, is the file recorded there, is outside the trash and, by the fingerprints, has not
// changed since its count was stored. Such a file needs nothing: the full pass (URLResolver and
// UpdateWordCounts) would find it the same and leave it. Every other file (changed, not counted yet,
// moved, missing, replaced by an editor's save, in the trash, or with a bookmark that cannot be read) is
// handed on to the full pass, which decides it. The files are prepared when they are given, so that a
// look at them allocates nothing.
// Store thread only: the refresh keeps one from pass to pass, and its passes run one after the other.
class MONITORING_EXPORT UnchangedFileFilter {
public:
    // The monitored files, in the order the full pass takes them; the resolver tells the trash.
    void setFiles(const std::vector<Bookmark>& bookmarks, const URLResolver& resolver);

    // The given files that the full pass must look at, in their order: all of them without fingerprints.
    // Valid until the next call.
    const std::vector<Bookmark>& filesToRefresh(const FileFingerprints* fingerprints);

private:
    struct Watched {
        Bookmark bookmark;
        // What the bookmark recorded; an empty path when it cannot be read or lies in the trash, which
        // the full pass decides every time.
        QString path;
        QByteArray encodedPath;
        FileIdentity identity;
        // The fingerprint last found unchanged, while the fingerprints' generation stays as it was then.
        std::optional<FileFingerprint> unchanged;
        std::uint64_t generation = 0;
    };
    bool isUnchanged(Watched& file, const FileFingerprints& fingerprints, std::uint64_t generation) const;

    std::vector<Watched> files_;
    std::vector<Bookmark> toRefresh_;
};

} // namespace Monitoring
