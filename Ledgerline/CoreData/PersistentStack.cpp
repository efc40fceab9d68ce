#include "Ledgerline/CoreData/PersistentStack.h"

#include "Ledgerline/CoreData/PersistentStackError.h"
#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "Monitoring/Entities/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

namespace Ledgerline {

namespace {

// Creates the folder and its missing parents, each new one readable by its owner only.
void ensurePrivateFolder(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir()) {
        return;
    }
    ensurePrivateFolder(QFileInfo(absolute).path());
    if (::mkdir(QFile::encodeName(absolute).constData(), 0700) != 0 && errno != EEXIST) {
        throw PersistentStackError::accessingSavedDataFailed(
            QStringLiteral("could not create the folder %1: %2")
                .arg(absolute, QString::fromUtf8(std::strerror(errno))));
    }
}

} // namespace

PersistentStackConfiguration PersistentStack::sharedConfiguration() {
    return {QStringLiteral("FileWordCount"), QStringLiteral("FileWordCount.sqlite")};
}

QString PersistentStack::modelURLForModelName(const QString& modelName) {
    return QStringLiteral(":/Ledgerline/") + modelName + QStringLiteral(".momd");
}

PersistentStack::PersistentStack(QString storeURL, QString modelURL, StoreOpener opener)
    : storeType_(QStringLiteral("SQLite")), storeURL_(std::move(storeURL)), modelURL_(std::move(modelURL)),
      opener_(opener) {
    setUp();
}

PersistentStack::~PersistentStack() = default;

std::shared_ptr<UndoManager> PersistentStack::undoManager() const {
    const auto root = managedObjectContext();
    return root ? root->undoManager() : nullptr;
}

std::shared_ptr<Monitoring::StoreConnection>
PersistentStack::persistentStoreCoordinator(const ManagedObjectModel&) {
    ensurePrivateFolder(QFileInfo(storeURL_).path());
    opening_ = opener_.open(storeURL_);
    auto connection = opening_.connection;
    if (!connection) {
        const QString underlying = QStringLiteral("%1: %2").arg(storeURL_, opening_.problem);
        throw opening_.busy ? PersistentStackError::storeBusy(underlying)
                            : PersistentStackError::accessingSavedDataFailed(underlying);
    }
    return connection;
}

void PersistentStack::setUp() {
    const QString function = QString::fromUtf8(Q_FUNC_INFO);
    try {
        const auto model = ManagedObjectModel::load(modelURL_);
        if (!model) {
            throw PersistentStackError::creatingModelFailed();
        }
        setPersistentStoreCoordinator(persistentStoreCoordinator(*model));
        managedObjectContext_ = std::make_shared<RootManagedObjectContext>(persistentStoreCoordinator_);
    } catch (const PersistentStackError& error) {
        if (error.kind() != PersistentStackError::Kind::creatingModelFailed) {
            // File monitoring goes without a store for this run; its bootstrap tells the user.
            spdlog::error("file monitoring has no store: {}", error.description().toStdString());
            if (opening_.problem.isEmpty()) {
                opening_.problem = error.description();
            }
            return;
        }
        reportFatalError(QStringLiteral("Could not set-up persistent stack upon launch: ") +
                             error.description(),
                         function, QStringLiteral(__FILE__), __LINE__);
    } catch (const std::exception& error) {
        fatalProgrammerError(QStringLiteral("Unknown error setting up the persistent stack: ") +
                                 QString::fromUtf8(error.what()),
                             function, QStringLiteral(__FILE__), __LINE__);
    }
}

} // namespace Ledgerline
