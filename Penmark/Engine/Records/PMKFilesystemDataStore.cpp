#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"

#include "Penmark/Engine/Records/PMKRecordFileChange.h"
#include "Penmark/Engine/Records/PMKRecordFileCheck.h"
#include "Penmark/Engine/Records/PMKRecordFileIndex.h"
#include "Penmark/Engine/Records/PMKRecordFileReader.h"
#include "Platform/PropertyList/AtomicFileWriter.h"
#include "Platform/PropertyList/PropertyListDictionaryIndex.h"
#include "Platform/PropertyList/PropertyListTail.h"
#include "Platform/PropertyList/PropertyListWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void syncFolderOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A regular file changed less than this long ago may be in the middle of another program's rewrite (a
// copy over it, a sync tool): it is judged once it stands still, never set aside while it is written.
constexpr qint64 stillnessSeconds = 1;

bool standsStill(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return true;
    }
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - info.st_mtim.tv_sec > stillnessSeconds ||
           (now.tv_sec - info.st_mtim.tv_sec == stillnessSeconds && now.tv_nsec >= info.st_mtim.tv_nsec);
}

} // namespace

PMKFilesystemDataStore::PMKFilesystemDataStore(QString path, Journal journal) : path_(std::move(path)) {
    if (journal == Journal::BesideFile && hasUsablePath()) {
        journalPath_ = path_ + QStringLiteral(".journal");
    }
}

bool PMKFilesystemDataStore::hasUsablePath() const {
    return !path_.isEmpty() && QDir::isAbsolutePath(path_);
}

PropertyListFile::Contents PMKFilesystemDataStore::readData() const {
    if (!hasUsablePath()) {
        return {};
    }
    return PropertyListFile::read(path_);
}

const QVariantMap& PMKFilesystemDataStore::journalEntries() {
    static const QVariantMap none;
    if (journalPath_.isEmpty()) {
        return none;
    }
    const auto identity = FileIdentity::of(journalPath_);
    if (journal_ && journal_->identity == identity) {
        return journal_->entries;
    }
    journal_ = JournalContents{identity, {}};
    if (!identity) {
        return journal_->entries;
    }
    const PropertyListFile::Contents read = PMKRecordFileReader::readJournal(journalPath_);
    if (read.state == PropertyListFile::State::Damaged) {
        // Written in one piece by rename, so only someone else's hand damages it: kept, not used.
        QString reason;
        const QString movedTo = PropertyListFile::moveAside(journalPath_, &reason);
        spdlog::warn("the journal {} cannot be read ({}); it was kept as {}", journalPath_.toStdString(),
                     read.error.toStdString(),
                     movedTo.isEmpty() ? reason.toStdString() : movedTo.toStdString());
        journal_ = JournalContents{FileIdentity::of(journalPath_), {}};
        return journal_->entries;
    }
    journal_->entries = read.dictionary;
    return journal_->entries;
}

bool PMKFilesystemDataStore::writeJournal(const QVariantMap& entries) {
    const QVariantMap& pending = journalEntries();
    // A save with nothing new writes nothing: the journal, or the file without one, holds it already.
    if (pending == entries || (pending.isEmpty() && fileValue(entries.firstKey()) == entries.first())) {
        lastWriteError_.clear();
        return true;
    }
    QString reason;
    const auto bytes = PropertyListWriter::toXml(entries, &reason);
    if (!bytes) {
        return writeFailed(reason);
    }
    journal_.reset();
    if (!AtomicFileWriter::write(journalPath_, *bytes, &reason)) {
        return writeFailed(reason);
    }
    lastWriteError_.clear();
    journal_ = JournalContents{FileIdentity::of(journalPath_), entries};
    return true;
}

std::optional<std::vector<std::pair<QString, bool>>> PMKFilesystemDataStore::indexedKeys() {
    const auto cached = hasUsablePath() ? PMKRecordFileIndex::current(path_) : nullptr;
    if (!cached) {
        if (hasUsablePath() && !QFileInfo::exists(path_)) {
            return std::vector<std::pair<QString, bool>>{};
        }
        return std::nullopt;
    }
    std::vector<std::pair<QString, bool>> keys;
    keys.reserve(cached->index.entries().size());
    for (const auto& entry : cached->index.entries()) {
        keys.emplace_back(entry.key, entry.emptyArray);
    }
    return keys;
}

std::optional<QVariant> PMKFilesystemDataStore::fileValue(const QString& key) {
    if (!hasUsablePath()) {
        return std::nullopt;
    }
    // The day asked for is most often the file's last day or one after it (today, at a start): without an
    // index of this version of the file, its end answers, and the years before it are not scanned.
    // Only a version known sound has its keys in order: in any other (another program's), a day before
    // the last may still be a later one.
    if (const auto identity = FileIdentity::of(path_);
        identity && !PMKRecordFileIndex::cached(path_, *identity)) {
        if (const auto last = PropertyListTail::lastEntry(path_)) {
            if (last->key < key && PMKRecordFileCheck::isKnownSound(path_, *identity)) {
                return std::nullopt;
            }
            if (last->key == key) {
                if (auto value = PropertyListDictionaryIndex::decodeEntry(last->bytes, key)) {
                    return value;
                }
            }
        }
    }
    if (const auto cached = PMKRecordFileIndex::current(path_)) {
        const auto* entry = cached->index.find(key);
        if (!entry) {
            return std::nullopt;
        }
        QFile file(path_);
        if (file.open(QIODevice::ReadOnly) && file.seek(entry->begin)) {
            const QByteArray bytes = file.read(entry->length);
            if (auto value = PropertyListDictionaryIndex::decodeEntry(bytes, key)) {
                return value;
            }
        }
        // An entry that does not read on its own is left to the full reader, which judges the file.
    }
    const QVariantMap entries = readData().dictionary;
    const auto it = entries.constFind(key);
    if (it == entries.cend()) {
        return std::nullopt;
    }
    return it.value();
}

std::optional<PropertyListDictionaryDocument>
PMKFilesystemDataStore::currentDocument(PropertyListFile::Contents& read) {
    PropertyListFile::Bytes raw =
        hasUsablePath() ? PropertyListFile::readBytes(path_) : PropertyListFile::Bytes{};
    if (raw.state == PropertyListFile::State::Read) {
        // A file in the layout this store writes is taken over entry by entry, without decoding it.
        if (auto adopted = PropertyListDictionaryDocument::adopt(raw.bytes)) {
            read.state = PropertyListFile::State::Read;
            return adopted;
        }
    }
    read = PropertyListFile::decode(raw);
    QString reason;
    auto document = PropertyListDictionaryDocument::encode(read.dictionary, &reason);
    if (!document) {
        spdlog::warn("could not encode {}: {}", path_.toStdString(), reason.toStdString());
    }
    return document;
}

bool PMKFilesystemDataStore::writeFailed(const QString& reason) {
    lastWriteError_ = QStringLiteral("%1: %2").arg(path_, reason);
    spdlog::warn("could not write {}: {}", path_.toStdString(), reason.toStdString());
    return false;
}

bool PMKFilesystemDataStore::writesAreRefused() {
    if (!hasUsablePath()) {
        lastWriteError_ = QStringLiteral("the data folder is not available");
        spdlog::warn("no place to write a record file: the data folder is not available");
        return true;
    }
    if (!writesRefused_.isEmpty()) {
        lastWriteError_ = QStringLiteral("%1 is not written: %2").arg(path_, writesRefused_);
        spdlog::error("{} is not written: {}", path_.toStdString(), writesRefused_.toStdString());
        return true;
    }
    return false;
}

bool PMKFilesystemDataStore::writeDocument(const PropertyListDictionaryDocument& document,
                                           const PropertyListFile::Contents& read) {
    if (writesAreRefused()) {
        return false;
    }
    if (read.state == PropertyListFile::State::Damaged && !standsStill(path_)) {
        return writeFailed(
            QStringLiteral("it does not read (%1) and is being written by another program; it is "
                           "judged once it stands still")
                .arg(read.error));
    }
    if (read.state == PropertyListFile::State::Damaged && moveDamagedFileAside(read.error).isEmpty()) {
        lastWriteError_ = QStringLiteral("%1 cannot be read (%2) nor moved aside").arg(path_, read.error);
        return false;
    }
    QString reason;
    {
        const PMKRecordFileIndex::Write write(path_);
        if (!AtomicFileWriter::write(path_, document.parts(), &reason)) {
            return writeFailed(reason);
        }
    }
    // Written whole by this program: sound, keys in order.
    if (const auto written = FileIdentity::of(path_)) {
        PMKRecordFileCheck::remember(path_, *written);
    }
    lastWriteError_.clear();
    return true;
}

bool PMKFilesystemDataStore::store(const QVariantMap& entry) {
    if (entry.size() != 1) {
        return false;
    }
    return storeEntries(entry);
}

bool PMKFilesystemDataStore::storeEntries(const QVariantMap& entries) {
    if (entries.isEmpty()) {
        return false;
    }
    if (writesAreRefused()) {
        return false;
    }
    // A save to the journal leaves the file as it is: only a file that is plainly damaged, or whose fold
    // was cut short, is dealt with first; the rest of the judging waits for a fold that would write it.
    if (!journalPath_.isEmpty() && entries.size() == 1 && fileLooksSound()) {
        const QVariantMap& pending = journalEntries();
        if (pending.isEmpty() || (pending.size() == 1 && pending.firstKey() == entries.firstKey())) {
            return writeJournal(entries);
        }
        // The day changed: the journal's day goes to the file's end, and the new day starts a journal.
        if (foldJournalAtEnd() == EndFold::Folded) {
            return writeJournal(entries);
        }
    }
    // Also for a damaged file: the fold moves it aside before anything is written.
    return fold(entries, {});
}

bool PMKFilesystemDataStore::fileLooksSound() {
    const auto identity = FileIdentity::of(path_);
    if (!identity || identity == lookedAt_ || PMKRecordFileCheck::isKnownSound(path_, *identity)) {
        return true;
    }
    // A fold cut short is made again first: only the file's end is read for it.
    if (foldJournalAtEnd(Judging::EndOnly) == EndFold::Folded) {
        lookedAt_ = FileIdentity::of(path_);
        return true;
    }
    // A file with the frame this program writes (its first lines, an entry at its end, its closing lines)
    // waits for the fold's judging; any other is read whole now, once per version.
    if (!PropertyListTail::lastEntry(path_) && readData().state == PropertyListFile::State::Damaged) {
        // One another program is writing now is judged at a later save.
        return !standsStill(path_);
    }
    lookedAt_ = identity;
    return true;
}

bool PMKFilesystemDataStore::fold(const QVariantMap& entries, const QStringList& removedKeys) {
    if (writesAreRefused()) {
        return false;
    }
    waitForChanges();
    // The journal's day first, at the file's end: a rewrite of the whole file follows only for the others.
    switch (foldJournalAtEnd()) {
    case EndFold::Folded:
        if (entries.isEmpty() && removedKeys.isEmpty()) {
            return true;
        }
        break;
    case EndFold::Failed:
        // The file's end may be cut short: only the same rewrite mends it, never a read that judges it.
        return false;
    case EndFold::NotInPlace:
        break;
    }
    QVariantMap changes = journalEntries();
    const bool hadJournal = !journalPath_.isEmpty() && QFileInfo::exists(journalPath_);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        changes.insert(it.key(), it.value());
    }
    for (const QString& key : removedKeys) {
        changes.remove(key);
    }
    PropertyListFile::Contents read;
    auto document = currentDocument(read);
    QString reason;
    bool changed = true;
    if (!document) {
        return writeFailed(QStringLiteral("its contents cannot be written as a property list"));
    }
    if ((!changes.isEmpty() || !removedKeys.isEmpty()) &&
        !document->apply(changes, removedKeys, &reason, &changed)) {
        return writeFailed(reason);
    }
    if (changes.isEmpty() && removedKeys.isEmpty()) {
        changed = false;
    }
    // A file with nothing new (or a damaged one, which must be moved aside first) is written only when
    // it must be.
    if ((changed || read.state == PropertyListFile::State::Damaged) && !writeDocument(*document, read)) {
        return false;
    }
    lastWriteError_.clear();
    if (hadJournal) {
        // The file holds the journal's entry now: a journal left by a failure here is only read again.
        if (::unlink(QFile::encodeName(journalPath_).constData()) != 0 && errno != ENOENT) {
            spdlog::warn("could not remove the folded journal {}: {}", journalPath_.toStdString(),
                         std::strerror(errno));
        }
        syncFolderOf(journalPath_);
        journal_.reset();
    }
    return true;
}

PMKFilesystemDataStore::EndFold PMKFilesystemDataStore::foldJournalAtEnd(Judging judging) {
    if (journalPath_.isEmpty() || !writesRefused_.isEmpty() || !hasUsablePath() ||
        !QFileInfo::exists(journalPath_)) {
        return EndFold::NotInPlace;
    }
    waitForChanges();
    const QVariantMap& pending = journalEntries();
    if (pending.size() != 1) {
        return EndFold::NotInPlace;
    }
    const QString key = PropertyListWriter::droppingForbiddenXmlCharacters(pending.firstKey());
    QByteArray entry;
    PropertyListWriter::appendKey(entry, key, 1);
    const qsizetype valueOffset = entry.size();
    if (!PropertyListWriter::appendValue(entry, pending.first(), 1)) {
        return EndFold::NotInPlace;
    }
    const QByteArray end = PropertyListTail::endWithLastEntry(entry);

    // Where the day goes: over the file's last entry when it is the same day, else after it. Only a
    // version known sound is written into (its keys in order, so the day is nowhere else in it, and every
    // entry readable, so no damage is buried under a fold); a file that does not read is changed in place
    // only when a fold of this very entry was cut short in it. Any other file is read whole once here.
    qint64 begin = 0;
    qint64 size = 0;
    const auto identity = FileIdentity::of(path_);
    bool sound = identity && PMKRecordFileCheck::isKnownSound(path_, *identity);
    PMKRecordFileIndex::Shared cached = sound ? PMKRecordFileIndex::cached(path_, *identity) : nullptr;
    if (sound && !cached) {
        const auto last = PropertyListTail::lastEntry(path_);
        if (!last || last->key > key) {
            return EndFold::NotInPlace;
        }
        begin = last->key == key ? last->begin : last->begin + last->bytes.size();
        size = identity->size;
    } else if (const auto interrupted =
                   sound ? std::nullopt : PropertyListTail::findInterrupted(path_, key, end)) {
        spdlog::warn("the fold of {} into {} was cut short; it is made again", journalPath_.toStdString(),
                     path_.toStdString());
        begin = interrupted->begin;
        size = interrupted->size;
    } else if (!sound && (judging == Judging::EndOnly || !(cached = PMKRecordFileCheck::check(path_)))) {
        return EndFold::NotInPlace;
    }
    const bool indexed = cached != nullptr;
    if (cached) {
        sound = true;
        const auto& known = cached->index.entries();
        if (known.empty() || known.back().key > key) {
            return EndFold::NotInPlace;
        }
        begin = known.back().key == key ? known.back().begin : known.back().begin + known.back().length;
        size = cached->identity.size;
    }

    QString reason;
    std::optional<PMKRecordFileIndex::Write> write(std::in_place, path_);
    const auto outcome = PropertyListTail::rewrite(path_, begin, end, size, &reason);
    write.reset();
    switch (outcome) {
    case PropertyListTail::Outcome::NotInPlace:
        return EndFold::NotInPlace;
    case PropertyListTail::Outcome::Failed:
        writeFailed(reason);
        return EndFold::Failed;
    case PropertyListTail::Outcome::Written:
        break;
    }
    // The index stays good for the bytes before the day; the day's entry is where it was just written.
    // A sound version with a day of this program's added is sound.
    const auto written = FileIdentity::of(path_);
    if (indexed && written) {
        PMKRecordFileIndex::Indexed changed{*written, cached->index};
        changed.index.replaceEnd(PropertyListDictionaryIndex::Entry{
            key, begin, entry.size(), QByteArrayView(entry).sliced(valueOffset).trimmed() == "<array/>"});
        PMKRecordFileIndex::keep(path_, std::move(changed));
    } else {
        PMKRecordFileIndex::forget(path_);
    }
    if (sound && written) {
        PMKRecordFileCheck::remember(path_, *written);
    }
    lastWriteError_.clear();
    // The file holds the journal's entry now: a journal left by a failure here is only folded again.
    if (::unlink(QFile::encodeName(journalPath_).constData()) != 0 && errno != ENOENT) {
        spdlog::warn("could not remove the folded journal {}: {}", journalPath_.toStdString(),
                     std::strerror(errno));
    }
    syncFolderOf(journalPath_);
    journal_.reset();
    return EndFold::Folded;
}

bool PMKFilesystemDataStore::changeEntries(const EntryChange& change, const QByteArray& needle) {
    if (writesAreRefused()) {
        return false;
    }
    // Today's entry changed in the journal at once: its next save would drop the change otherwise.
    QVariantMap pending = journalEntries();
    bool journalChanged = false;
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (auto changed = change(it.key(), it.value())) {
            it.value() = std::move(*changed);
            journalChanged = true;
        }
    }
    if (journalChanged && !writeJournal(pending)) {
        return false;
    }
    PMKRecordFileChange::begin(path_, change, needle);
    return true;
}

void PMKFilesystemDataStore::waitForChanges() {
    if (hasUsablePath()) {
        PMKRecordFileChange::waitFor(path_);
    }
}

bool PMKFilesystemDataStore::foldJournal() {
    if (journalPath_.isEmpty() || !QFileInfo::exists(journalPath_)) {
        return true;
    }
    return fold({}, {});
}

QVariantMap PMKFilesystemDataStore::all() {
    QVariantMap entries = readData().dictionary;
    const QVariantMap& pending = journalEntries();
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        entries.insert(it.key(), it.value());
    }
    return entries;
}

QStringList PMKFilesystemDataStore::keys() {
    QStringList keys;
    if (const auto indexed = indexedKeys()) {
        for (const auto& [key, empty] : *indexed) {
            keys.append(key);
        }
    } else {
        keys = readData().dictionary.keys();
    }
    for (const QString& key : journalEntries().keys()) {
        if (!std::binary_search(keys.cbegin(), keys.cend(), key)) {
            keys.insert(std::lower_bound(keys.begin(), keys.end(), key), key);
        }
    }
    return keys;
}

QStringList PMKFilesystemDataStore::keysOfEntriesWithContents() {
    const QVariantMap& pending = journalEntries();
    QStringList keys;
    if (const auto indexed = indexedKeys()) {
        for (const auto& [key, empty] : *indexed) {
            if (!empty && !pending.contains(key)) {
                keys.append(key);
            }
        }
    } else {
        const QVariantMap entries = readData().dictionary;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (!it.value().toList().isEmpty() && !pending.contains(it.key())) {
                keys.append(it.key());
            }
        }
    }
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        if (!it.value().toList().isEmpty()) {
            keys.insert(std::lower_bound(keys.begin(), keys.end(), it.key()), it.key());
        }
    }
    return keys;
}

std::optional<QVariantMap> PMKFilesystemDataStore::findForKey(const QString& key) {
    if (key.isNull() || !hasUsablePath()) {
        return std::nullopt;
    }
    const QVariantMap& pending = journalEntries();
    if (const auto it = pending.constFind(key); it != pending.cend()) {
        return QVariantMap{{key, it.value()}};
    }
    const auto value = fileValue(key);
    if (!value) {
        return std::nullopt;
    }
    return QVariantMap{{key, *value}};
}

void PMKFilesystemDataStore::visitEntriesFromKeyToKey(const QString& first, const QString& last,
                                                      const EntryVisitor& visit) {
    if (!hasUsablePath() || last < first) {
        return;
    }
    // The journal as this store knows it (one that cannot be used was just set aside): no other thread
    // writes the files, so they stand still while they are read.
    const QVariantMap& pending = journalEntries();
    PMKRecordFileReader(path_, journalPath_).visitEntriesFromKeyToKey(first, last, visit, &pending);
}

bool PMKFilesystemDataStore::deleteForKey(const QString& key) {
    if (key.isNull() || !hasUsablePath()) {
        return false;
    }
    if (!findForKey(key)) {
        return false;
    }
    return fold({}, {key});
}

bool PMKFilesystemDataStore::keepCopyOfDamagedEntry(const QString& key, const QString& reason) {
    if (!hasUsablePath()) {
        return false;
    }
    // The entry may stand in the journal: the copy is of the file holding it.
    if (!foldJournal()) {
        spdlog::warn("{}: the journal could not be folded before the copy", path_.toStdString());
    }
    QString failure;
    const QString copy = PropertyListFile::copyAside(path_, &failure);
    if (copy.isEmpty()) {
        writesRefused_ =
            QStringLiteral("its entry %1 cannot be read (%2) nor kept aside (%3)").arg(key, reason, failure);
        spdlog::error("{} is not written from now on: {}", path_.toStdString(), writesRefused_.toStdString());
        return false;
    }
    spdlog::warn("{}: the entry {} cannot be read ({}); the file was kept as {} before it is written again",
                 path_.toStdString(), key.toStdString(), reason.toStdString(), copy.toStdString());
    return true;
}

QString PMKFilesystemDataStore::moveAsideIfDamaged() {
    waitForChanges();
    // A file in the plain layout is a dictionary: only another one is read whole to be judged, after a
    // fold cut short in it is made again.
    if (!hasUsablePath() || PMKRecordFileIndex::current(path_) ||
        (foldJournalAtEnd() == EndFold::Folded && PMKRecordFileIndex::current(path_))) {
        return {};
    }
    const PropertyListFile::Contents read = readData();
    if (read.state != PropertyListFile::State::Damaged || !standsStill(path_)) {
        return {};
    }
    return moveDamagedFileAside(read.error);
}

QString PMKFilesystemDataStore::moveDamagedFileAside(const QString& readError) {
    QString reason;
    const QString movedTo = PropertyListFile::moveAside(path_, &reason);
    if (movedTo.isEmpty()) {
        spdlog::error("{} cannot be read ({}) nor moved aside ({}); it is left as it is and not written over",
                      path_.toStdString(), readError.toStdString(), reason.toStdString());
        return {};
    }
    spdlog::warn("{} could not be read ({}); it was kept as {}", path_.toStdString(), readError.toStdString(),
                 movedTo.toStdString());
    return movedTo;
}

QStringList PMKFilesystemDataStore::damagedCopies() const {
    if (!hasUsablePath()) {
        return {};
    }
    const QFileInfo info(path_);
    const QDir folder = info.absoluteDir();
    QStringList copies;
    for (const QString& name : folder.entryList({info.fileName() + QStringLiteral(".damaged-*")},
                                                QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        copies.append(folder.filePath(name));
    }
    return copies;
}
