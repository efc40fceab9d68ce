#include "Penmark/Engine/Records/PMKRecordFileChange.h"

#include "Penmark/Engine/Records/PMKFileBytes.h"
#include "Penmark/Engine/Records/PMKRecordFileCheck.h"
#include "Penmark/Engine/Records/PMKRecordFileIndex.h"
#include "Platform/PropertyList/AtomicFileWriter.h"
#include "Platform/PropertyList/PropertyListDictionaryDocument.h"
#include "Platform/PropertyList/PropertyListDictionaryIndex.h"
#include "Platform/PropertyList/PropertyListFile.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThreadPool>
#include <condition_variable>
#include <deque>
#include <malloc.h>
#include <mutex>
#include <spdlog/spdlog.h>

namespace {

struct Running {
    std::mutex mutex;
    std::condition_variable settled;
    QHash<QString, int> changes; // begun and not over, per path
};

Running& running() {
    static Running shared;
    return shared;
}

// The pool thread that makes the changes one after the other, in the order they were begun.
QThreadPool& changer() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

} // namespace

void PMKRecordFileChange::begin(const QString& path, EntryChange change, QByteArray needle) {
    auto& shared = running();
    {
        const std::lock_guard lock(shared.mutex);
        ++shared.changes[path];
    }
    changer().start([path, change = std::move(change), needle = std::move(needle)] {
        if (!run(path, change, needle)) {
            spdlog::warn("{}: the change of its days was not written", path.toStdString());
        }
        // The days decoded and encoded again are freed in pieces the allocator keeps for this thread:
        // they go back to the system now, not at some later allocation.
        ::malloc_trim(0);
        auto& over = running();
        const std::lock_guard lock(over.mutex);
        if (--over.changes[path] == 0) {
            over.changes.remove(path);
        }
        over.settled.notify_all();
    });
}

void PMKRecordFileChange::waitFor(const QString& path) {
    auto& shared = running();
    std::unique_lock lock(shared.mutex);
    shared.settled.wait(lock, [&] { return !shared.changes.contains(path); });
}

bool PMKRecordFileChange::run(const QString& path, const EntryChange& change, const QByteArray& needle) {
    QElapsedTimer timer;
    timer.start();
    const auto identity = FileIdentity::of(path);
    if (!identity) {
        return true; // no file, no entries to change
    }
    PMKFileBytes bytes;
    if (!bytes.readWholeFile(path, *identity)) {
        return false;
    }
    const QByteArray document = bytes.bytes(0, bytes.size());
    const bool sound = PMKRecordFileCheck::isKnownSound(path, *identity);
    QList<QByteArrayView> parts;
    std::deque<QByteArray> encoded; // the changed entries, where the parts point
    std::optional<PropertyListDictionaryDocument> whole;
    qsizetype changedDays = 0;
    if (const auto index = PropertyListDictionaryIndex::scan(document); index && !index->entries().empty()) {
        const auto& entries = index->entries();
        parts.append(QByteArrayView(document).first(entries.front().begin));
        for (const auto& entry : entries) {
            const QByteArray entryBytes = bytes.bytes(entry.begin, entry.length);
            // In a version known sound, an entry without the needle is neither read nor changed; in any
            // other every entry is read, so that no damage is carried into the new file.
            const bool mayChange = needle.isEmpty() || entryBytes.contains(needle);
            if (mayChange || !sound) {
                const auto value = PropertyListDictionaryIndex::decodeEntry(entryBytes, entry.key);
                if (!value) {
                    spdlog::warn(
                        "{}: the entry {} does not read; the file is left for its writer to set aside",
                        path.toStdString(), entry.key.toStdString());
                    return false;
                }
                if (const auto changed = mayChange ? change(entry.key, *value) : std::nullopt) {
                    QByteArray& replaced = encoded.emplace_back();
                    PropertyListWriter::appendKey(replaced, entry.key, 1);
                    if (!PropertyListWriter::appendValue(replaced, *changed, 1)) {
                        return false;
                    }
                    parts.append(replaced);
                    ++changedDays;
                    continue;
                }
            }
            parts.append(entryBytes);
        }
        const auto& last = entries.back();
        parts.append(QByteArrayView(document).sliced(last.begin + last.length));
    } else if (index) {
        return true; // no entries
    } else {
        // Another layout (another program's): read whole, changed and written in this program's.
        const PropertyListFile::Contents contents =
            PropertyListFile::decode({PropertyListFile::State::Read, document, {}});
        if (contents.state != PropertyListFile::State::Read) {
            spdlog::warn("{} does not read ({}); it is left for its writer to set aside", path.toStdString(),
                         contents.error.toStdString());
            return false;
        }
        QVariantMap dictionary = contents.dictionary;
        for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
            if (auto changed = change(it.key(), it.value())) {
                it.value() = std::move(*changed);
                ++changedDays;
            }
        }
        whole = changedDays > 0 ? PropertyListDictionaryDocument::encode(dictionary) : std::nullopt;
        if (changedDays > 0 && !whole) {
            return false;
        }
        parts = whole ? whole->parts() : QList<QByteArrayView>();
    }
    if (changedDays == 0) {
        return true;
    }
    QString reason;
    {
        const PMKRecordFileIndex::Write write(path);
        // The file's writers wait for this change; another program's write meanwhile is not written over.
        if (FileIdentity::of(path) != identity) {
            spdlog::warn("{} changed while its days were changed; it is left as it is", path.toStdString());
            return false;
        }
        if (!AtomicFileWriter::write(path, parts, &reason)) {
            spdlog::warn("could not write {}: {}", path.toStdString(), reason.toStdString());
            return false;
        }
    }
    // This program's whole file: sound. Its index is made here, off the main thread, for the next reader.
    if (const auto written = FileIdentity::of(path)) {
        PMKRecordFileCheck::remember(path, *written);
    }
    bytes = PMKFileBytes();
    static_cast<void>(PMKRecordFileIndex::current(path));
    spdlog::info("changed {} days of {} in {} ms", changedDays, path.toStdString(), timer.elapsed());
    return true;
}
