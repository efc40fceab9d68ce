#include "Monitoring/File/FileFingerprint.h"

#include "Monitoring/URL/FilePath.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace Monitoring {

std::optional<FileFingerprint> FileFingerprint::ofPath(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray encoded = FilePath::encode(path);
    struct statx info {};
    constexpr unsigned int wanted = STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
    if (statx(AT_FDCWD, encoded.constData(), 0, wanted, &info) != 0 || (info.stx_mask & wanted) != wanted) {
        return std::nullopt;
    }
    FileFingerprint fingerprint;
    fingerprint.path = path;
    fingerprint.device = (static_cast<std::uint64_t>(info.stx_dev_major) << 32) | info.stx_dev_minor;
    fingerprint.inode = info.stx_ino;
    fingerprint.size = info.stx_size;
    fingerprint.modifiedSeconds = info.stx_mtime.tv_sec;
    fingerprint.modifiedNanoseconds = info.stx_mtime.tv_nsec;
    fingerprint.changedSeconds = info.stx_ctime.tv_sec;
    fingerprint.changedNanoseconds = info.stx_ctime.tv_nsec;
    return fingerprint;
}

} // namespace Monitoring
