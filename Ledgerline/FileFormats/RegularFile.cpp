#include "Ledgerline/FileFormats/RegularFile.h"

#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Monitoring/URL/FilePath.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ledgerline {

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw FileFormatError(QStringLiteral("Penmark can't read this file: %1.").arg(reason),
                          QStringLiteral("Could not read '%1': %2").arg(path, reason));
}

} // namespace

void RegularFile::checkIsRegularFile(const QString& path) {
    struct stat status {};
    if (::stat(Monitoring::FilePath::encode(path).constData(), &status) != 0) {
        fail(path, systemReason(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        fail(path, S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder")
                                           : QStringLiteral("it is not a regular file"));
    }
}

RegularFile::RegularFile(const QString& path) : path_(path) {
    checkIsRegularFile(path);
    // O_NONBLOCK: should a FIFO have taken the file's place since the check, opening it does not wait.
    descriptor_ =
        ::open(Monitoring::FilePath::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor_ < 0) {
        fail(path, systemReason(errno));
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor_);
        descriptor_ = -1;
        fail(path, QStringLiteral("it is not a regular file"));
    }
    int flags = ::fcntl(descriptor_, F_GETFL);
    if (flags >= 0) {
        ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

RegularFile::~RegularFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::string RegularFile::readAll(std::size_t maximumBytes) {
    if (size_ > maximumBytes) {
        fail(path_, QStringLiteral("it is larger than %1 MiB").arg(maximumBytes >> 20));
    }
    std::string contents(static_cast<std::size_t>(size_), '\0');
    std::size_t filled = read(contents.data(), contents.size());
    contents.resize(filled);
    char extra = 0;
    if (filled == size_ && read(&extra, 1) != 0) {
        fail(path_, QStringLiteral("it grew while it was read"));
    }
    return contents;
}

std::size_t RegularFile::read(char* buffer, std::size_t length) {
    std::size_t filled = 0;
    while (filled < length) {
        ssize_t got = ::read(descriptor_, buffer + filled, length - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(path_, systemReason(errno));
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

void RegularFile::readAt(std::uint64_t offset, char* buffer, std::size_t length) {
    std::size_t filled = 0;
    while (filled < length) {
        ssize_t got =
            ::pread(descriptor_, buffer + filled, length - filled, static_cast<off_t>(offset + filled));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(path_, systemReason(errno));
        }
        if (got == 0) {
            fail(path_, QStringLiteral("it ends before offset %1").arg(offset + length));
        }
        filled += static_cast<std::size_t>(got);
    }
}

} // namespace Ledgerline
