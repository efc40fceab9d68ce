#include "Penmark/Engine/Records/PMKRecordFileReader.h"

#include "Penmark/Engine/Records/PMKFileBytes.h"
#include "Penmark/Engine/Records/PMKRecordFileIndex.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A write of a record file takes a few milliseconds (a day's bytes and a flush); a reader that met one
// waits a little and reads again, for a few seconds at most.
constexpr int readings = 200;
constexpr std::chrono::milliseconds pauseBetweenReadings(10);

} // namespace

struct PMKRecordFileReader::Snapshot {
    QVariantMap journal;
    // The file's index, and the bytes of its entries from `from` to `to` (excluded), copied: those before
    // the file's last entry, which no write of this program changes in place (a fold rewrites the file
    // from its last entry on, and any other write replaces the file), and the last entry's.
    PMKRecordFileIndex::Shared index;
    std::size_t from = 0;
    std::size_t to = 0;
    PMKFileBytes before;
    PMKFileBytes lastEntry;
    // A file without an index: every entry, decoded.
    QVariantMap whole;
};

PMKRecordFileReader::PMKRecordFileReader(QString path, QString journalPath)
    : path_(std::move(path)), journalPath_(std::move(journalPath)) {}

PropertyListFile::Contents PMKRecordFileReader::readJournal(const QString& journalPath) {
    PropertyListFile::Contents read;
    struct stat entry {};
    if (journalPath.isEmpty() || ::lstat(QFile::encodeName(journalPath).constData(), &entry) != 0) {
        return read;
    }
    // An empty journal holds nothing to keep: what a crash leaves on a file system that lost the data of
    // a rename's new file. The file's entries stand.
    if (S_ISREG(entry.st_mode) && entry.st_size == 0) {
        return read;
    }
    // Only a journal of this account is merged into its records: one another account wrote (a run as
    // root, say) is not used.
    if (entry.st_uid != ::geteuid()) {
        read.state = PropertyListFile::State::Damaged;
        read.error = QStringLiteral("it belongs to another account");
        return read;
    }
    return PropertyListFile::read(journalPath);
}

bool PMKRecordFileReader::read(const QString& first, const QString& last, bool whole, bool withJournal,
                               Snapshot& snapshot) const {
    const quint64 writesBefore = PMKRecordFileIndex::writes(path_);
    if (writesBefore % 2 != 0) {
        return false;
    }
    // The journal first: a fold between the two readings then loses nothing.
    if (withJournal) {
        if (auto journal = readJournal(journalPath_); journal.state == PropertyListFile::State::Read) {
            snapshot.journal = std::move(journal.dictionary);
        }
    }
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // No file (or none to read): no entries of its own.
        return PMKRecordFileIndex::writes(path_) == writesBefore;
    }
    struct stat info {};
    const auto identity = FileIdentity::ofOpenFile(fd);
    bool steady = identity && ::fstat(fd, &info) == 0;
    // Only a regular file holds entries here; anything else is left to the store, which sets it aside.
    if (steady && S_ISREG(info.st_mode) && info.st_size > 0 &&
        info.st_size <= PropertyListFile::maximumFileSize) {
        snapshot.index = whole ? nullptr : PMKRecordFileIndex::cached(path_, *identity);
        if (!snapshot.index) {
            // The whole file, copied: the identity and the count of writes compared below tell a copy
            // that met a change.
            PMKFileBytes all;
            steady = all.read(fd, 0, info.st_size);
            if (steady && !whole) {
                snapshot.index = PMKRecordFileIndex::scanned(path_, *identity, all.bytes(0, info.st_size));
            }
            if (steady && !snapshot.index) {
                snapshot.whole =
                    PropertyListFile::decode({PropertyListFile::State::Read, all.bytes(0, info.st_size), {}})
                        .dictionary;
            }
        }
        if (steady && snapshot.index) {
            const auto& entries = snapshot.index->index.entries();
            const auto from =
                std::lower_bound(entries.begin(), entries.end(), first,
                                 [](const auto& entry, const QString& key) { return entry.key < key; });
            const auto to =
                std::upper_bound(from, entries.end(), last,
                                 [](const QString& key, const auto& entry) { return key < entry.key; });
            snapshot.from = std::size_t(from - entries.begin());
            snapshot.to = std::size_t(to - entries.begin());
            const auto lastEntry = entries.end() - 1;
            const auto copiedTo = to == entries.end() ? lastEntry : to;
            if (from < copiedTo) {
                steady = snapshot.before.read(
                    fd, from->begin, std::prev(copiedTo)->begin + std::prev(copiedTo)->length - from->begin);
            }
            if (steady && from != to && to == entries.end()) {
                steady = snapshot.lastEntry.read(fd, lastEntry->begin, lastEntry->length);
            }
        }
        steady = steady && FileIdentity::ofOpenFile(fd) == identity;
    }
    ::close(fd);
    return steady && PMKRecordFileIndex::writes(path_) == writesBefore;
}

void PMKRecordFileReader::visitEntriesFromKeyToKey(const QString& first, const QString& last,
                                                   const PMKDataStore::EntryVisitor& visit,
                                                   const QVariantMap* journal,
                                                   const EntryBytesVisitor& visitBytes) const {
    if (path_.isEmpty() || last < first) {
        return;
    }
    // Read until a reading met no write; the bytes read stand still from then on.
    const auto readSteadily = [&](bool whole, Snapshot& snapshot) {
        for (int reading = 1; reading <= readings; ++reading) {
            snapshot = Snapshot{};
            if (read(first, last, whole, journal == nullptr && !whole, snapshot)) {
                return;
            }
            std::this_thread::sleep_for(pauseBetweenReadings);
        }
        spdlog::warn("{} kept changing while it was read; its days may be shown as they were in the middle "
                     "of a write",
                     path_.toStdString());
    };
    Snapshot snapshot;
    readSteadily(false, snapshot);
    const QVariantMap& pending = journal ? *journal : snapshot.journal;
    auto journalEntry = pending.lowerBound(first);
    const auto journalEnd = pending.upperBound(last);
    // The file's entries and the journal's, merged in key order; the journal's entry is the newer. The
    // file's entry is handed over by handOver, unless the journal has one of the same key.
    const auto visitFileEntry = [&](const QString& key, const auto& handOver) {
        for (; journalEntry != journalEnd && journalEntry.key() < key; ++journalEntry) {
            visit(journalEntry.key(), journalEntry.value());
        }
        if (journalEntry != journalEnd && journalEntry.key() == key) {
            return;
        }
        handOver();
    };
    if (snapshot.index) {
        const auto& entries = snapshot.index->index.entries();
        std::optional<Snapshot> wholeFile;
        for (std::size_t i = snapshot.from; i < snapshot.to; ++i) {
            const auto& entry = entries[i];
            const PMKFileBytes& bytes = snapshot.before.holds(entry.begin, entry.begin + entry.length)
                                            ? snapshot.before
                                            : snapshot.lastEntry;
            visitFileEntry(entry.key, [&] {
                const QByteArray entryBytes = bytes.bytes(entry.begin, entry.length);
                if (visitBytes && visitBytes(entry.key, entryBytes)) {
                    return;
                }
                auto value = PropertyListDictionaryIndex::decodeEntry(entryBytes, entry.key);
                // An entry that does not read on its own is taken from the whole file, read by the full
                // reader, which judges the file.
                if (!value) {
                    if (!wholeFile) {
                        readSteadily(true, wholeFile.emplace());
                    }
                    const auto found = wholeFile->whole.constFind(entry.key);
                    if (found != wholeFile->whole.cend()) {
                        value = found.value();
                    }
                }
                if (value) {
                    visit(entry.key, *value);
                }
            });
        }
    } else {
        for (auto it = snapshot.whole.lowerBound(first); it != snapshot.whole.cend() && !(last < it.key());
             ++it) {
            visitFileEntry(it.key(), [&] { visit(it.key(), it.value()); });
        }
    }
    for (; journalEntry != journalEnd; ++journalEntry) {
        visit(journalEntry.key(), journalEntry.value());
    }
}
