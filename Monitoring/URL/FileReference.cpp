#include "FileReference.h"

#include "Monitoring/URL/FilePath.h"

#include <QDir>
#include <fcntl.h>
#include <sys/stat.h>

namespace Monitoring {

bool FileIdentity::sameFileAs(const FileIdentity& other) const {
    if (device != other.device || inode != other.inode) {
        return false;
    }
    const bool bothKnowBirth = (birthSeconds != 0 || birthNanoseconds != 0) &&
                               (other.birthSeconds != 0 || other.birthNanoseconds != 0);
    return !bothKnowBirth ||
           (birthSeconds == other.birthSeconds && birthNanoseconds == other.birthNanoseconds);
}

std::optional<FileIdentity> FileIdentity::ofPath(const QString& path) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray encoded = FilePath::encode(path);
    struct statx info {};
    if (statx(AT_FDCWD, encoded.constData(), 0, STATX_INO | STATX_BTIME, &info) != 0) {
        return std::nullopt;
    }
    FileIdentity identity;
    identity.device = (static_cast<std::uint64_t>(info.stx_dev_major) << 32) | info.stx_dev_minor;
    identity.inode = info.stx_ino;
    if ((info.stx_mask & STATX_BTIME) != 0) {
        identity.birthSeconds = info.stx_btime.tv_sec;
        identity.birthNanoseconds = info.stx_btime.tv_nsec;
    }
    return identity;
}

std::optional<FileReference> safeFileReferenceURL(const QUrl& url) {
    if (!url.isValid() || !url.isLocalFile()) {
        return std::nullopt;
    }
    const QString localPath = FilePath::ofURL(url);
    if (!QDir::isAbsolutePath(localPath)) {
        return std::nullopt;
    }
    const QString path = QDir::cleanPath(localPath);
    const auto identity = FileIdentity::ofPath(path);
    if (!identity) {
        return std::nullopt;
    }
    return FileReference{path, *identity};
}

} // namespace Monitoring
