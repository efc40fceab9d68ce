#include "Penmark/Engine/Records/PMKFileBytes.h"

#include "Platform/PropertyList/PropertyListFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

PMKFileBytes::PMKFileBytes(PMKFileBytes&& other) noexcept
    : memory_(std::exchange(other.memory_, nullptr)), length_(std::exchange(other.length_, 0)),
      base_(std::exchange(other.base_, 0)) {}

PMKFileBytes& PMKFileBytes::operator=(PMKFileBytes&& other) noexcept {
    if (this != &other) {
        release();
        memory_ = std::exchange(other.memory_, nullptr);
        length_ = std::exchange(other.length_, 0);
        base_ = std::exchange(other.base_, 0);
    }
    return *this;
}

PMKFileBytes::~PMKFileBytes() {
    release();
}

void PMKFileBytes::release() {
    if (memory_) {
        ::munmap(memory_, length_);
    }
    memory_ = nullptr;
    length_ = 0;
    base_ = 0;
}

bool PMKFileBytes::read(int fd, qint64 begin, qint64 length) {
    release();
    if (length <= 0) {
        return length == 0;
    }
    void* memory =
        ::mmap(nullptr, std::size_t(length), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        return false;
    }
    memory_ = memory;
    length_ = std::size_t(length);
    base_ = begin;
    std::size_t done = 0;
    while (done < length_) {
        const ssize_t got =
            ::pread(fd, static_cast<char*>(memory_) + done, length_ - done, begin + qint64(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            release();
            return false;
        }
        done += std::size_t(got);
    }
    return true;
}

bool PMKFileBytes::readWholeFile(const QString& path, const FileIdentity& identity) {
    release();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    const bool whole = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
                       info.st_size <= PropertyListFile::maximumFileSize && read(fd, 0, info.st_size) &&
                       FileIdentity::ofOpenFile(fd) == identity;
    ::close(fd);
    if (!whole) {
        release();
    }
    return whole;
}

QByteArray PMKFileBytes::bytes(qint64 begin, qint64 length) const {
    return QByteArray::fromRawData(static_cast<const char*>(memory_) + (begin - base_), qsizetype(length));
}

bool PMKFileBytes::holds(qint64 begin, qint64 end) const {
    return memory_ && begin >= base_ && end <= base_ + qint64(length_);
}
