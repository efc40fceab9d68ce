#include "Penmark/Engine/Records/PMKRecordFileIndex.h"

#include "Penmark/Engine/Records/PMKFileBytes.h"
#include "Platform/PropertyList/PropertyListFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <mutex>
#include <spdlog/spdlog.h>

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
    // Copied, not mapped: a file cut meanwhile gives fewer bytes or another identity, never a fault. The
    // copy goes back to the system as soon as the scan is over.
    PMKFileBytes bytes;
    if (!bytes.readWholeFile(path, *identity)) {
        return nullptr;
    }
    auto made = scanned(path, *identity, QByteArrayView(bytes.bytes(0, bytes.size())));
    if (made && FileIdentity::of(path) != identity) {
        forget(path);
        return nullptr;
    }
    return made;
}

PMKRecordFileIndex::Write::Write(QString path) : path_(std::move(path)) {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    ++shared.writes[path_];
}

PMKRecordFileIndex::Write::~Write() {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    ++shared.writes[path_];
}

quint64 PMKRecordFileIndex::writes(const QString& path) {
    auto& shared = registry();
    const std::lock_guard lock(shared.mutex);
    return shared.writes.value(path);
}
