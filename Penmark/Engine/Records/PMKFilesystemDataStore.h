#pragma once

#include "Penmark/Engine/Records/PMKDataStore.h"
#include "Platform/PropertyList/FileIdentity.h"
#include "Platform/PropertyList/PropertyListDictionaryDocument.h"
#include "Platform/PropertyList/PropertyListFile.h"

#include <optional>

// A data store over one property-list file whose top level is a dictionary.
//
// Every read sees the file as it is now; every write replaces the whole file atomically. A file that
// exists but cannot be read as a dictionary is moved aside to "<name>.damaged-<UTC time>" before a write
// would replace it, so that no merge ever drops the days it held; when it cannot be moved, nothing is
// written. An empty or relative path names no file: it reads as empty and every write fails.
//
// The store keeps the document it last wrote (or read in its own layout) together with the file's
// identity; while the file is still that one, lookups and merges use it instead of reading the file
// again, and a merge re-encodes only the changed entries.
// Main thread only.
class PMKFilesystemDataStore : public PMKDataStore {
public:
    explicit PMKFilesystemDataStore(QString path);

    const QString& path() const { return path_; }

    [[nodiscard]] bool store(const QVariantMap& entry) override;
    QVariantMap all() override;
    std::optional<QVariantMap> findForKey(const QString& key) override;
    [[nodiscard]] bool deleteForKey(const QString& key) override;
    [[nodiscard]] bool storeEntries(const QVariantMap& entries) override;
    [[nodiscard]] bool keepCopyOfDamagedEntry(const QString& key, const QString& reason) override;
    QString moveAsideIfDamaged() override;
    QStringList damagedCopies() const override;
    QString lastWriteError() const override { return lastWriteError_; }

    PropertyListFile::Contents readData() const;
    // Writes the dictionary over the file that was read as `read`.
    [[nodiscard]] bool writeData(const QVariantMap& dictionary, const PropertyListFile::Contents& read);

private:
    struct Written {
        PropertyListDictionaryDocument document;
        FileIdentity identity;
    };

    bool hasUsablePath() const;
    // True while the file is the one whose document is kept.
    bool knowsCurrentFile() const;
    std::optional<PropertyListDictionaryDocument> readAndAdopt(PropertyListFile::Bytes& raw);
    // The file's document: the one last written while the file is unchanged, else read afresh.
    std::optional<PropertyListDictionaryDocument> currentDocument(PropertyListFile::Contents& read);
    [[nodiscard]] bool writeDocument(const PropertyListDictionaryDocument& document,
                                     const PropertyListFile::Contents& read);
    // Moves the damaged file aside, logged; answers where it went, or an empty string (logged) when it
    // cannot be moved.
    QString moveDamagedFileAside(const QString& readError);
    // Logs the failed write and keeps its reason for lastWriteError(); answers false.
    bool writeFailed(const QString& reason);

    QString path_;
    std::optional<Written> written_;
    // Why writes are refused: a damaged entry could not be kept aside.
    QString writesRefused_;
    QString lastWriteError_;
};
