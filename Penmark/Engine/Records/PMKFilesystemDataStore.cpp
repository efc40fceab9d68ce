#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"

#include <QDir>
#include <spdlog/spdlog.h>

PMKFilesystemDataStore::PMKFilesystemDataStore(QString path) : path_(std::move(path)) {}

bool PMKFilesystemDataStore::hasUsablePath() const {
    return !path_.isEmpty() && QDir::isAbsolutePath(path_);
}

PropertyListFile::Contents PMKFilesystemDataStore::readData() const {
    if (!hasUsablePath())
        return {};
    return PropertyListFile::read(path_);
}

bool PMKFilesystemDataStore::writeData(const QVariantMap& dictionary,
                                       const PropertyListFile::Contents& read) const {
    if (!hasUsablePath()) {
        spdlog::warn("no place to write a record file: the data folder is not available");
        return false;
    }
    if (read.state == PropertyListFile::State::Damaged) {
        QString reason;
        const QString movedTo = PropertyListFile::moveAside(path_, &reason);
        if (movedTo.isEmpty()) {
            spdlog::error("{} cannot be read ({}) nor moved aside ({}); it is left as it is and not written",
                          path_.toStdString(), read.error.toStdString(), reason.toStdString());
            return false;
        }
        spdlog::warn("{} could not be read ({}); it was kept as {}", path_.toStdString(),
                     read.error.toStdString(), movedTo.toStdString());
    }
    QString reason;
    if (!PropertyListFile::write(path_, dictionary, &reason)) {
        spdlog::warn("could not write {}: {}", path_.toStdString(), reason.toStdString());
        return false;
    }
    return true;
}

QVariantMap PMKFilesystemDataStore::mergeDictionary(const QVariantMap& entries, const QVariantMap& into) {
    if (into.isEmpty())
        return entries;
    QVariantMap merged = into;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        merged.insert(it.key(), it.value());
    return merged;
}

bool PMKFilesystemDataStore::store(const QVariantMap& entry) {
    if (entry.size() != 1)
        return false;
    return storeEntries(entry);
}

bool PMKFilesystemDataStore::storeEntries(const QVariantMap& entries) {
    if (entries.isEmpty() || !hasUsablePath())
        return false;
    const PropertyListFile::Contents read = readData();
    return writeData(mergeDictionary(entries, read.dictionary), read);
}

QVariantMap PMKFilesystemDataStore::all() {
    return readData().dictionary;
}

std::optional<QVariantMap> PMKFilesystemDataStore::findForKey(const QString& key) {
    const QVariantMap entries = all();
    const auto it = entries.constFind(key);
    if (key.isNull() || it == entries.cend())
        return std::nullopt;
    return QVariantMap{{key, it.value()}};
}

bool PMKFilesystemDataStore::deleteForKey(const QString& key) {
    PropertyListFile::Contents read = readData();
    if (key.isNull() || !read.dictionary.contains(key))
        return false;
    read.dictionary.remove(key);
    return writeData(read.dictionary, read);
}
