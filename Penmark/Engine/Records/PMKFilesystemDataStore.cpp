#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"

#include "Platform/PropertyList/AtomicFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <spdlog/spdlog.h>

PMKFilesystemDataStore::PMKFilesystemDataStore(QString path) : path_(std::move(path)) {}

bool PMKFilesystemDataStore::hasUsablePath() const {
    return !path_.isEmpty() && QDir::isAbsolutePath(path_);
}

PropertyListFile::Contents PMKFilesystemDataStore::readData() const {
    if (!hasUsablePath()) {
        return {};
    }
    return PropertyListFile::read(path_);
}

bool PMKFilesystemDataStore::knowsCurrentFile() const {
    return written_ && FileIdentity::of(path_) == written_->identity;
}

std::optional<PropertyListDictionaryDocument>
PMKFilesystemDataStore::readAndAdopt(PropertyListFile::Bytes& raw) {
    written_.reset();
    const auto before = FileIdentity::of(path_);
    raw = hasUsablePath() ? PropertyListFile::readBytes(path_) : PropertyListFile::Bytes{};
    if (raw.state != PropertyListFile::State::Read) {
        return std::nullopt;
    }
    // A file in the layout this store writes is taken over entry by entry, without decoding it, and
    // kept while the file stays as it was read.
    auto adopted = PropertyListDictionaryDocument::adopt(raw.bytes);
    if (adopted && before && FileIdentity::of(path_) == before) {
        written_ = Written{*adopted, *before};
    }
    return adopted;
}

std::optional<PropertyListDictionaryDocument>
PMKFilesystemDataStore::currentDocument(PropertyListFile::Contents& read) {
    if (knowsCurrentFile()) {
        read.state = PropertyListFile::State::Read;
        return written_->document;
    }
    PropertyListFile::Bytes raw;
    if (auto adopted = readAndAdopt(raw)) {
        read.state = PropertyListFile::State::Read;
        return adopted;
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

bool PMKFilesystemDataStore::writeDocument(const PropertyListDictionaryDocument& document,
                                           const PropertyListFile::Contents& read) {
    written_.reset();
    if (!hasUsablePath()) {
        lastWriteError_ = QStringLiteral("the data folder is not available");
        spdlog::warn("no place to write a record file: the data folder is not available");
        return false;
    }
    if (!writesRefused_.isEmpty()) {
        lastWriteError_ = QStringLiteral("%1 is not written: %2").arg(path_, writesRefused_);
        spdlog::error("{} is not written: {}", path_.toStdString(), writesRefused_.toStdString());
        return false;
    }
    if (read.state == PropertyListFile::State::Damaged && moveDamagedFileAside(read.error).isEmpty()) {
        lastWriteError_ = QStringLiteral("%1 cannot be read (%2) nor moved aside").arg(path_, read.error);
        return false;
    }
    QString reason;
    if (!AtomicFileWriter::write(path_, document.parts(), &reason)) {
        return writeFailed(reason);
    }
    lastWriteError_.clear();
    if (const auto identity = FileIdentity::of(path_)) {
        written_ = Written{document, *identity};
    }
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
    if (!hasUsablePath()) {
        lastWriteError_ = QStringLiteral("the data folder is not available");
        return false;
    }
    if (knowsCurrentFile()) {
        // The file is the one last read or written: change the kept document in place and write it.
        Written current = std::move(*written_);
        written_.reset();
        QString reason;
        bool changed = true;
        if (!current.document.apply(entries, {}, &reason, &changed)) {
            return writeFailed(reason);
        }
        if (!changed) {
            // The file already holds exactly these bytes: a save with nothing new writes nothing.
            lastWriteError_.clear();
            written_ = std::move(current);
            return true;
        }
        return writeDocument(current.document,
                             PropertyListFile::Contents{PropertyListFile::State::Read, {}, {}});
    }
    PropertyListFile::Contents read;
    auto document = currentDocument(read);
    QString reason;
    if (!document || !document->apply(entries, {}, &reason)) {
        return writeFailed(
            reason.isEmpty() ? QStringLiteral("its contents cannot be written as a property list") : reason);
    }
    return writeDocument(*document, read);
}

QVariantMap PMKFilesystemDataStore::all() {
    return readData().dictionary;
}

std::optional<QVariantMap> PMKFilesystemDataStore::findForKey(const QString& key) {
    if (key.isNull() || !hasUsablePath()) {
        return std::nullopt;
    }
    // Looking up one day decodes only that day when the file is in the plain layout.
    std::optional<PropertyListDictionaryDocument> document;
    PropertyListFile::Bytes raw;
    if (knowsCurrentFile()) {
        document = written_->document;
    } else {
        document = readAndAdopt(raw);
    }
    if (document) {
        const auto value = document->value(key);
        if (!value) {
            return std::nullopt;
        }
        return QVariantMap{{key, *value}};
    }
    const QVariantMap entries = PropertyListFile::decode(raw).dictionary;
    const auto it = entries.constFind(key);
    if (it == entries.cend()) {
        return std::nullopt;
    }
    return QVariantMap{{key, it.value()}};
}

bool PMKFilesystemDataStore::deleteForKey(const QString& key) {
    if (key.isNull() || !hasUsablePath()) {
        return false;
    }
    PropertyListFile::Contents read;
    auto document = currentDocument(read);
    if (!document || !document->contains(key)) {
        return false;
    }
    if (!document->apply({}, {key})) {
        return false;
    }
    return writeDocument(*document, read);
}

bool PMKFilesystemDataStore::keepCopyOfDamagedEntry(const QString& key, const QString& reason) {
    if (!hasUsablePath()) {
        return false;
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
    const PropertyListFile::Contents read = readData();
    if (read.state != PropertyListFile::State::Damaged) {
        return {};
    }
    written_.reset();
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
