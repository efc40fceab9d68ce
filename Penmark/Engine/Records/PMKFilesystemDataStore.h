#pragma once

#include "Penmark/Engine/Records/PMKDataStore.h"
#include "Platform/PropertyList/PropertyListFile.h"

// A data store over one property-list file whose top level is a dictionary.
//
// Every call reads the file afresh; every write replaces the whole file atomically. A file that exists
// but cannot be read as a dictionary is moved aside to "<name>.damaged-<UTC time>" before a write would
// replace it, so that no merge ever drops the days it held; when it cannot be moved, nothing is written.
// An empty or relative path names no file: it reads as empty and every write fails.
class PMKFilesystemDataStore : public PMKDataStore {
public:
    explicit PMKFilesystemDataStore(QString path);

    const QString& path() const { return path_; }

    bool store(const QVariantMap& entry) override;
    QVariantMap all() override;
    std::optional<QVariantMap> findForKey(const QString& key) override;
    bool deleteForKey(const QString& key) override;
    bool storeEntries(const QVariantMap& entries) override;

    PropertyListFile::Contents readData() const;
    // Writes the dictionary over the file that was read as `read`.
    bool writeData(const QVariantMap& dictionary, const PropertyListFile::Contents& read) const;
    static QVariantMap mergeDictionary(const QVariantMap& entries, const QVariantMap& into);

private:
    bool hasUsablePath() const;

    QString path_;
};
