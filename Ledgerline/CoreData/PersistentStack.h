#pragma once

#include "Ledgerline/CoreData/ManagedObjectModel.h"
#include "Ledgerline/CoreData/StoreOpener.h"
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
// file that cannot be used is kept aside and a new one made (StoreOpener); when there is still no store
// (it stayed busy, or no new one could be made) the stack has no root context, and opening() says why.
// A model that cannot be loaded is a broken installation: it is reported to the installed error
// handler, and then the program stops.
// Main thread only (built by the bootstrap); the root context it makes is shared with the units of work.
class LEDGERLINE_EXPORT PersistentStack {
public:
    // "FileWordCount" and "FileWordCount.sqlite".
    static PersistentStackConfiguration sharedConfiguration();
    // The resource path of the named model inside this library.
    static QString modelURLForModelName(const QString& modelName);

    PersistentStack(QString storeURL, QString modelURL, StoreOpener opener = StoreOpener());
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
    // What opening the store came to.
    const StoreOpening& opening() const { return opening_; }

    // Opens the store for the model; throws PersistentStackError (accessingSavedDataFailed, storeBusy).
    virtual std::shared_ptr<Monitoring::StoreConnection>
    persistentStoreCoordinator(const ManagedObjectModel& model);
    // The root context's undo manager; none when there is no root context or it has none.
    virtual std::shared_ptr<UndoManager> undoManager() const;

private:
    void setUp();

    QString storeType_;
    QString storeURL_;
    QString modelURL_;
    StoreOpener opener_;
    StoreOpening opening_;
    std::shared_ptr<Monitoring::StoreConnection> persistentStoreCoordinator_;
    std::shared_ptr<RootManagedObjectContext> managedObjectContext_;
};

} // namespace Ledgerline
