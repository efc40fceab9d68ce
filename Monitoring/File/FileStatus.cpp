#include "Monitoring/File/FileStatus.h"

#include "Monitoring/URL/FilePath.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace Monitoring {

std::optional<FileStatus> FileStatus::ofPath(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return ofEncodedPath(FilePath::encode(path), path);
}

std::optional<FileStatus> FileStatus::ofEncodedPath(const QByteArray& encoded, const QString& path) {
    if (encoded.isEmpty()) {
        return std::nullopt;
    }
    struct statx info {};
    constexpr unsigned int fingerprinted = STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
    if (statx(AT_FDCWD, encoded.constData(), 0, fingerprinted | STATX_BTIME, &info) != 0) {
        return std::nullopt;
    }
    FileStatus status;
    status.identity.device = (static_cast<std::uint64_t>(info.stx_dev_major) << 32) | info.stx_dev_minor;
    status.identity.inode = info.stx_ino;
    if ((info.stx_mask & STATX_BTIME) != 0) {
        status.identity.birthSeconds = info.stx_btime.tv_sec;
        status.identity.birthNanoseconds = info.stx_btime.tv_nsec;
    }
    if ((info.stx_mask & (STATX_SIZE | STATX_MTIME)) == (STATX_SIZE | STATX_MTIME)) {
        status.identity.stamped = true;
        status.identity.size = info.stx_size;
        status.identity.modifiedSeconds = info.stx_mtime.tv_sec;
        status.identity.modifiedNanoseconds = info.stx_mtime.tv_nsec;
    }
    if ((info.stx_mask & fingerprinted) == fingerprinted) {
        FileFingerprint fingerprint;
        fingerprint.path = path;
        fingerprint.device = status.identity.device;
        fingerprint.inode = info.stx_ino;
        fingerprint.size = info.stx_size;
        fingerprint.modifiedSeconds = info.stx_mtime.tv_sec;
        fingerprint.modifiedNanoseconds = info.stx_mtime.tv_nsec;
        fingerprint.changedSeconds = info.stx_ctime.tv_sec;
        fingerprint.changedNanoseconds = info.stx_ctime.tv_nsec;
        status.fingerprint = std::move(fingerprint);
    }
    return status;
}

} // namespace Monitoring
