#pragma once

#include "Ledgerline/CoreData/ManagedObjectModel.h"
#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <memory>

namespace Monitoring {
class StoreConnection;
}

namespace Ledgerline {

class RootManagedObjectContext;
class UndoManager;

struct PersistentStackConfiguration {
    QString modelName;
    QString storeName;
};

// Opens the file word-count store: loads the model that ships with the library, opens (or creates, with
// its folder) the SQLite store file with write-ahead logging and full synchronous writes, brings its
// schema to the current version, and provides the root context that every unit of work uses. A store
// that cannot be set up is reported to the installed error handler, and then the program stops.
// Main thread only (built by the bootstrap); the root context it makes is shared with the units of work.
class LEDGERLINE_EXPORT PersistentStack {
public:
    // "FileWordCount" and "FileWordCount.sqlite".
    static PersistentStackConfiguration sharedConfiguration();
    static void setSharedConfiguration(const PersistentStackConfiguration& configuration);
    // The resource path of the named model inside this library.
    static QString modelURLForModelName(const QString& modelName);

    PersistentStack(QString storeURL, QString modelURL);
    virtual ~PersistentStack();
    PersistentStack(const PersistentStack&) = delete;
    PersistentStack& operator=(const PersistentStack&) = delete;

    const QString& storeType() const { return storeType_; }
    const QString& storeURL() const { return storeURL_; }
    const QString& modelURL() const { return modelURL_; }

    virtual std::shared_ptr<RootManagedObjectContext> managedObjectContext() const {
        return managedObjectContext_;
    }
    virtual std::shared_ptr<Monitoring::StoreConnection> persistentStoreCoordinator() const {
        return persistentStoreCoordinator_;
    }
    virtual void setPersistentStoreCoordinator(std::shared_ptr<Monitoring::StoreConnection> coordinator) {
        persistentStoreCoordinator_ = std::move(coordinator);
    }
    // Opens the store for the model; throws PersistentStackError (accessingSavedDataFailed).
    virtual std::shared_ptr<Monitoring::StoreConnection>
    persistentStoreCoordinator(const ManagedObjectModel& model);
    // The root context's undo manager; none when there is no root context or it has none.
    virtual std::shared_ptr<UndoManager> undoManager() const;

private:
    void setUp();

    QString storeType_;
    QString storeURL_;
    QString modelURL_;
    std::shared_ptr<Monitoring::StoreConnection> persistentStoreCoordinator_;
    std::shared_ptr<RootManagedObjectContext> managedObjectContext_;
};

} // namespace Ledgerline
