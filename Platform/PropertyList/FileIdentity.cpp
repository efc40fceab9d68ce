#include "Platform/PropertyList/FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

namespace {

FileIdentity identityOf(const struct stat& st) {
    return FileIdentity{
        static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
        static_cast<long long>(st.st_size),         static_cast<long long>(st.st_mtim.tv_sec),
        static_cast<long long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_ctim.tv_sec),
        static_cast<long long>(st.st_ctim.tv_nsec)};
}

} // namespace

std::optional<FileIdentity> FileIdentity::of(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return identityOf(st);
}

std::optional<FileIdentity> FileIdentity::ofOpenFile(int descriptor) {
    struct stat st {};
    if (::fstat(descriptor, &st) != 0) {
        return std::nullopt;
    }
    return identityOf(st);
}
