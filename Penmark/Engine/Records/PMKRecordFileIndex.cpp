#include "Penmark/Engine/Records/PMKRecordFileIndex.h"

#include "Platform/PropertyList/PropertyListFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <fcntl.h>
#include <mutex>
#include <spdlog/spdlog.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, PMKRecordFileIndex::Shared> indexes;
    QHash<QString, quint64> writes;
};

Registry& registry() {
    static Registry shared;
    return shared;
}

std::shared_mutex& mappingMutex() {
    static std::shared_mutex mutex;
    return mutex;
}

} // namespace

PMKRecordFileIndex::Shared PMKRecordFileIndex::cached(const QString& path, const FileIdentity& identity) {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    const auto kept = shared.indexes.constFind(path);
    if (kept != shared.indexes.cend() && (*kept)->identity == identity) {
        return *kept;
    }
    return nullptr;
}

void PMKRecordFileIndex::keep(const QString& path, Indexed indexed) {
    auto made = std::make_shared<const Indexed>(std::move(indexed));
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    shared.indexes.insert(path, made);
}

void PMKRecordFileIndex::forget(const QString& path) {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    shared.indexes.remove(path);
}

PMKRecordFileIndex::Shared PMKRecordFileIndex::scanned(const QString& path, const FileIdentity& identity,
                                                       QByteArrayView bytes) {
    QElapsedTimer timer;
    timer.start();
    auto index = PropertyListDictionaryIndex::scan(bytes);
    if (!index) {
        return nullptr;
    }
    spdlog::debug("indexed {} days of {} in {} ms", index->entries().size(), path.toStdString(),
                  timer.elapsed());
    auto made = std::make_shared<const Indexed>(Indexed{identity, std::move(*index)});
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    shared.indexes.insert(path, made);
    return made;
}

PMKRecordFileIndex::Shared PMKRecordFileIndex::current(const QString& path) {
    const auto identity = FileIdentity::of(path);
    if (!identity) {
        forget(path);
        return nullptr;
    }
    if (auto kept = cached(path, *identity)) {
        return kept;
    }
    forget(path);
    // Only a regular file is indexed: anything else (a pipe, a device) is left to the full reader,
    // which knows how to refuse it without waiting on it.
    if (!QFileInfo(path).isFile()) {
        return nullptr;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        info.st_size > PropertyListFile::maximumFileSize) {
        ::close(fd);
        return nullptr;
    }
    // Mapped, not read, and faulted in at once: the pages go back to the system as soon as the scan is
    // over.
    const auto size = std::size_t(info.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    auto made = scanned(path, *identity, QByteArrayView(static_cast<const char*>(mapped), qsizetype(size)));
    ::munmap(mapped, size);
    if (made && FileIdentity::of(path) != identity) {
        forget(path);
        return nullptr;
    }
    return made;
}

PMKRecordFileIndex::Write::Write(QString path) : path_(std::move(path)), lock_(mappingMutex()) {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    ++shared.writes[path_];
}

PMKRecordFileIndex::Write::~Write() {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    ++shared.writes[path_];
}

PMKRecordFileIndex::Mapping::Mapping() : lock_(mappingMutex()) {}

quint64 PMKRecordFileIndex::writes(const QString& path) {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    return shared.writes.value(path);
}
