#include "FileReference.h"

#include "Monitoring/File/FileStatus.h"
#include "Monitoring/URL/FilePath.h"

#include <QDir>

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

bool FileIdentity::provablySameFileAs(const FileIdentity& other) const {
    if (device != other.device || inode != other.inode) {
        return false;
    }
    if (knowsBirth() && other.knowsBirth()) {
        return birthSeconds == other.birthSeconds && birthNanoseconds == other.birthNanoseconds;
    }
    return stamped && other.stamped && !stampDiffersFrom(other);
}

bool FileIdentity::stampDiffersFrom(const FileIdentity& now) const {
    return !stamped || !now.stamped || size != now.size || modifiedSeconds != now.modifiedSeconds ||
           modifiedNanoseconds != now.modifiedNanoseconds;
}

std::optional<FileIdentity> FileIdentity::ofPath(const QString& path) {
    const auto status = FileStatus::ofPath(path);
    return status ? std::optional<FileIdentity>(status->identity) : std::nullopt;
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
