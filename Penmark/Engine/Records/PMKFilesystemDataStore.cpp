#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"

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
    // index of this version of the file, its end answers, and the years before it are not scanned. Keys
    // stand in order, so a key after the last one is not in the file.
    if (const auto identity = FileIdentity::of(path_);
        identity && !PMKRecordFileIndex::cached(path_, *identity)) {
        if (const auto last = PropertyListTail::lastEntry(path_)) {
            if (last->key < key) {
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
    if (read.state == PropertyListFile::State::Damaged && moveDamagedFileAside(read.error).isEmpty()) {
        lastWriteError_ = QStringLiteral("%1 cannot be read (%2) nor moved aside").arg(path_, read.error);
        return false;
    }
    QString reason;
    const PMKRecordFileIndex::Write write(path_);
    if (!AtomicFileWriter::write(path_, document.parts(), &reason)) {
        return writeFailed(reason);
    }
    lastWriteError_.clear();
    return true;
}

bool PMKFilesystemDataStore::writeData(const QVariantMap& dictionary,
                                       const PropertyListFile::Contents& read) {
    QString reason;
    const auto document = PropertyListDictionaryDocument::encode(dictionary, &reason);
    if (!document) {
        return writeFailed(reason);
    }
    return writeDocument(*document, read);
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
    if (!journalPath_.isEmpty() && entries.size() == 1 && fileIsSound()) {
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

bool PMKFilesystemDataStore::fileIsSound() {
    const auto identity = FileIdentity::of(path_);
    if (!identity || identity == soundFile_) {
        return true;
    }
    // A file in the plain layout reads as a dictionary; any other is read whole once per version. A fold
    // cut short is made again first.
    if (PMKRecordFileIndex::current(path_) ||
        (foldJournalAtEnd() == EndFold::Folded && PMKRecordFileIndex::current(path_)) ||
        readData().state != PropertyListFile::State::Damaged) {
        soundFile_ = identity;
        return true;
    }
    return false;
}

bool PMKFilesystemDataStore::fold(const QVariantMap& entries, const QStringList& removedKeys) {
    if (writesAreRefused()) {
        return false;
    }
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

PMKFilesystemDataStore::EndFold PMKFilesystemDataStore::foldJournalAtEnd() {
    if (journalPath_.isEmpty() || !writesRefused_.isEmpty() || !hasUsablePath() ||
        !QFileInfo::exists(journalPath_)) {
        return EndFold::NotInPlace;
    }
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

    // Where the day goes: over the file's last entry when it is the same day, else after it. A file that
    // does not read is changed in place only when a fold of this very entry was cut short in it.
    qint64 begin = 0;
    qint64 size = 0;
    bool indexed = false;
    PMKRecordFileIndex::Shared cached = PMKRecordFileIndex::current(path_);
    if (cached) {
        const auto& known = cached->index.entries();
        if (known.empty() || known.back().key > key) {
            return EndFold::NotInPlace;
        }
        begin = known.back().key == key ? known.back().begin : known.back().begin + known.back().length;
        size = cached->identity.size;
        indexed = true;
    } else if (const auto interrupted = PropertyListTail::findInterrupted(path_, key, end)) {
        spdlog::warn("the fold of {} into {} was cut short; it is made again", journalPath_.toStdString(),
                     path_.toStdString());
        begin = interrupted->begin;
        size = interrupted->size;
    } else {
        return EndFold::NotInPlace;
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
    const auto identity = FileIdentity::of(path_);
    if (indexed && identity) {
        PMKRecordFileIndex::Indexed changed{*identity, cached->index};
        changed.index.replaceEnd(PropertyListDictionaryIndex::Entry{
            key, begin, entry.size(), QByteArrayView(entry).sliced(valueOffset).trimmed() == "<array/>"});
        PMKRecordFileIndex::keep(path_, std::move(changed));
    } else {
        PMKRecordFileIndex::forget(path_);
    }
    soundFile_ = identity;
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
    // A file in the plain layout is a dictionary: only another one is read whole to be judged, after a
    // fold cut short in it is made again.
    if (!hasUsablePath() || PMKRecordFileIndex::current(path_) ||
        (foldJournalAtEnd() == EndFold::Folded && PMKRecordFileIndex::current(path_))) {
        return {};
    }
    const PropertyListFile::Contents read = readData();
    if (read.state != PropertyListFile::State::Damaged) {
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
