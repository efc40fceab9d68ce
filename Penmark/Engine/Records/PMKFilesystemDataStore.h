#pragma once

#include "Penmark/Engine/Records/PMKDataStore.h"
#include "Platform/PropertyList/FileIdentity.h"
#include "Platform/PropertyList/PropertyListDictionaryDocument.h"
#include "Platform/PropertyList/PropertyListFile.h"

#include <optional>

// A data store over one property-list file whose top level is a dictionary.
//
// Reads decode only the entries asked for: the file is indexed by its keys (PropertyListDictionaryIndex,
// kept for the program while the file stays the same version), and one entry is read from its place.
// A file in another layout is read whole, as before. Nothing decoded is kept between calls. Files are
// read into the program's own memory, never mapped: another program may rewrite them at any moment.
//
// Two kinds of write. A merge of entries into the file (several at once, a removal, a fold that cannot
// be made at the file's end) writes the whole file atomically: a temporary file, flushed, renamed over it.
// A fold of the journal's one day (below) rewrites only the file's end in place, and only in a version of
// the file known sound (PMKRecordFileCheck: keys in order, every entry readable), so that the day is
// nowhere else in it and no damage is buried under the new end. A file that exists but cannot be read as
// a dictionary, or holds an entry that cannot be read, is moved aside to "<name>.damaged-<UTC time>"
// (logged) before any write, so that no merge ever drops the days it held and nothing is written into
// it; when it cannot be moved, nothing is written. An empty or relative path names no file: it reads as
// empty and every write fails.
//
// With a journal ("<name>.journal" beside the file), the saves of one entry that changes again and again
// (today's counts, every minute) are written to the journal instead: a small property list of that one
// entry, replaced atomically (written to a temporary file, flushed to the disk, renamed, the folder
// flushed). A save costs the size of the day, not of the years before it, and leaves the file as it is.
// Every read sees the journal's entry over the file's. The journal is folded into the file, then
// removed, when an entry of another key is saved (the day changed), when several entries are saved at
// once, on foldJournal() (quit, and the start after an interrupted run) and before any removal. When
// the journal's day is the last (or a new last) day of a file known sound, the fold rewrites the file's
// end in place from that day on (PropertyListTail), flushed before the journal goes, so it costs the
// size of a day too; any other fold writes the whole file atomically.
// A crash at any moment leaves the journal as it was or as written, and the file as it was, as folded, or
// (in the middle of an end's rewrite) with its end cut; the journal's entry is the newer one either way,
// and a cut end, which holds nothing but that day's old or new entry, is rewritten from the journal at the
// next fold (at the next start at the latest), so reading both gives old or new data only. Outside the
// program, the file is what `plistlib` reads, with the journal's entry still to be merged after a crash,
// and a fold's cut end mended at the next start.
// Main thread only.
class PMKFilesystemDataStore : public PMKDataStore {
public:
    enum class Journal { None, BesideFile };

    explicit PMKFilesystemDataStore(QString path, Journal journal = Journal::None);

    const QString& path() const { return path_; }
    // The journal's path; empty for a store without one.
    const QString& journalPath() const { return journalPath_; }

    [[nodiscard]] bool store(const QVariantMap& entry) override;
    QVariantMap all() override;
    QStringList keys() override;
    QStringList keysOfEntriesWithContents() override;
    std::optional<QVariantMap> findForKey(const QString& key) override;
    // Through the index: the entries' bytes, which stand one after the other, mapped at once and decoded
    // one by one.
    void visitEntriesFromKeyToKey(const QString& first, const QString& last,
                                  const EntryVisitor& visit) override;
    [[nodiscard]] bool deleteForKey(const QString& key) override;
    [[nodiscard]] bool storeEntries(const QVariantMap& entries) override;
    [[nodiscard]] bool foldJournal() override;
    // The journal's entries at once, the file's on a thread of the pool (PMKRecordFileChange).
    [[nodiscard]] bool changeEntries(const EntryChange& change, const QByteArray& needle) override;
    void waitForChanges() override;
    [[nodiscard]] bool keepCopyOfDamagedEntry(const QString& key, const QString& reason) override;
    QString moveAsideIfDamaged() override;
    QStringList damagedCopies() const override;
    QString lastWriteError() const override { return lastWriteError_; }

    PropertyListFile::Contents readData() const;

private:
    struct JournalContents {
        std::optional<FileIdentity> identity;
        QVariantMap entries;
    };

    enum class EndFold { Folded, NotInPlace, Failed };

    bool hasUsablePath() const;
    // Writes the journal's one entry (a day) at the file's end in place, keeping the bytes of the days
    // before it, then drops the journal. NotInPlace (nothing written) when the file has a later day, holds
    // no entry, is not in the plain layout or has a second name; Failed when the write failed and the end
    // may be cut short (the journal stays, and this is made again before the file is judged).
    // EndOnly: only a fold cut short is made, the file's end alone read for it; Whole also reads a file
    // not known sound whole (PMKRecordFileCheck) to know whether the fold may be made in it.
    enum class Judging { EndOnly, Whole };
    EndFold foldJournalAtEnd(Judging judging = Judging::Whole);
    // The journal's entries, read again only when its file changed.
    const QVariantMap& journalEntries();
    [[nodiscard]] bool writeJournal(const QVariantMap& entries);
    // Writes the journal's entries, the given ones and the removals into the file, then drops the journal.
    [[nodiscard]] bool fold(const QVariantMap& entries, const QStringList& removedKeys);
    // The entry of the file itself, decoded alone when the file is in the plain layout.
    std::optional<QVariant> fileValue(const QString& key);
    // The file's keys (in order), and whether each entry is an empty array; nothing when the file cannot be
    // indexed, which leaves it to a full read.
    std::optional<std::vector<std::pair<QString, bool>>> indexedKeys();
    // The whole file, read and encoded afresh.
    std::optional<PropertyListDictionaryDocument> currentDocument(PropertyListFile::Contents& read);
    [[nodiscard]] bool writeDocument(const PropertyListDictionaryDocument& document,
                                     const PropertyListFile::Contents& read);
    // Moves the damaged file aside, logged; answers where it went, or an empty string (logged) when it
    // cannot be moved.
    QString moveDamagedFileAside(const QString& readError);
    // Logs the failed write and keeps its reason for lastWriteError(); answers false.
    bool writeFailed(const QString& reason);
    bool writesAreRefused();
    // False for a file that is there but plainly does not read as a dictionary (it must be moved aside
    // first); a fold cut short in it is made again first.
    bool fileLooksSound();

    QString path_;
    QString journalPath_;
    // The version of the file fileLooksSound() last let pass.
    std::optional<FileIdentity> lookedAt_;
    std::optional<JournalContents> journal_;
    // Why writes are refused: a damaged entry could not be kept aside.
    QString writesRefused_;
    QString lastWriteError_;
};
