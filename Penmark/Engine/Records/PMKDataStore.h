#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// A key-value store of property-list values over one file or over memory.
// Shared: held by the repositories over its file (in memory, also by the record registry).
// Main thread only.
class PMKDataStore {
public:
    virtual ~PMKDataStore() = default;

    // Merges exactly one entry, replacing one with the same key. False for anything but one entry or a
    // failed write.
    [[nodiscard]] virtual bool store(const QVariantMap& entry) = 0;
    // Every entry; empty when there are none or they cannot be read. Decodes everything: readers of a
    // few days ask for them by key.
    virtual QVariantMap all() = 0;
    // The keys of every entry, in order, without decoding the entries where the store can.
    virtual QStringList keys() { return all().keys(); }
    // The keys of the entries that are not an empty array, in order.
    virtual QStringList keysOfEntriesWithContents();
    // { key: value }, or nothing when the key has no entry.
    virtual std::optional<QVariantMap> findForKey(const QString& key) = 0;
    // Hands each entry whose key lies from first to last (both included) to visit, in key order, one at a
    // time, in one pass over the file where the store can.
    using EntryVisitor = std::function<void(const QString& key, const QVariant& value)>;
    virtual void visitEntriesFromKeyToKey(const QString& first, const QString& last,
                                          const EntryVisitor& visit);
    // The entry of the moment's day key, or nothing for an invalid moment or a day without entry.
    std::optional<QVariantMap> findForDay(const QDateTime& date);
    // Removes the key's entry; false when there is none (nothing is written then) or the write fails.
    [[nodiscard]] virtual bool deleteForKey(const QString& key) = 0;

    // A new value for an entry, or nothing to leave it as it is.
    using EntryChange = std::function<std::optional<QVariant>(const QString& key, const QVariant& value)>;
    // Gives each entry the value change answers for it, in one write. needle: bytes that the encoded form
    // of every entry change may change holds (a store over a file decodes only the entries holding them;
    // empty when any entry may change). change may run on another thread: it must hold what it uses.
    // This default makes the change at once, and answers false when no entry changed or the write failed.
    // A store over a file changes its journal's entries at once and the file's on a thread of the pool
    // (waitForChanges()), and answers false only when nothing can be written.
    [[nodiscard]] virtual bool changeEntries(const EntryChange& change, const QByteArray& needle);
    // Waits until the changes begun by changeEntries() are written.
    virtual void waitForChanges() {}

    // Merges several entries at once. Stores over files write them in one go; this default stores them
    // one by one and stops at the first failure.
    [[nodiscard]] virtual bool storeEntries(const QVariantMap& entries);
    // Writes what a store keeps beside its file (a journal of the latest saves) into the file itself;
    // true when there was nothing to write. The recording calls it when it stops, and the start after an
    // interrupted run.
    [[nodiscard]] virtual bool foldJournal() { return true; }

    // Called by a reader that found the key's entry unusable, before its first write would replace that
    // entry: logs it and keeps the store's file as it is now beside it ("<name>.damaged-<UTC time>").
    // When no copy can be kept, the store refuses every write from then on, so the entry is never lost.
    // A store in memory has no file to keep. False when no copy was kept (logged here).
    [[nodiscard]] virtual bool keepCopyOfDamagedEntry(const QString& key, const QString& reason);

    // For a store whose file exists but cannot be read: moves the file aside now, as a write would, and
    // answers where it went (logged); an empty string otherwise. A file that cannot be moved is logged and
    // never written over, so a caller may ignore the answer and ask damagedCopies() instead.
    virtual QString moveAsideIfDamaged() { return {}; }
    // The files this store's file was kept as when it could not be read, oldest first.
    virtual QStringList damagedCopies() const { return {}; }

    // Why the last write failed, in the system's words with the file's path (never an entry's value);
    // empty after a write that succeeded and for a store that cannot fail to write.
    virtual QString lastWriteError() const { return {}; }
};
