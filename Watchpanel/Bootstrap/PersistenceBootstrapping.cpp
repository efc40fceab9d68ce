#include "Watchpanel/Bootstrap/PersistenceBootstrapping.h"

#include "Ledgerline/CoreData/PersistentStack.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Ledgerline/Util/ServiceLocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <spdlog/spdlog.h>

namespace Watchpanel {

PersistenceBootstrapping::PersistenceBootstrapping(QString coreDataDirectoryPath)
    : coreDataStoreDirectoryPath_(std::move(coreDataDirectoryPath)) {}

PersistenceBootstrapping::~PersistenceBootstrapping() = default;

Ledgerline::PersistentStack& PersistenceBootstrapping::persistentStack() {
    if (persistentStack_) {
        return *persistentStack_;
    }
    const auto configuration = Ledgerline::PersistentStack::sharedConfiguration();
    const QString modelURL = Ledgerline::PersistentStack::modelURLForModelName(configuration.modelName);
    if (modelURL.isEmpty() || !QFile::exists(modelURL)) {
        Ledgerline::reportFatalError(QStringLiteral("Could not get model URL ") + configuration.modelName +
                                         QStringLiteral(".momd."),
                                     QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__), __LINE__);
    }
    // The store describes a person's work: its folder is the user's alone, made before the store opens.
    const QString folder = QDir::cleanPath(coreDataStoreDirectoryPath_);
    // A folder that cannot be made leaves the stack without a store, which it says.
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        spdlog::warn("the folder of the word-count store {} could not be made private", folder.toStdString());
    }
    persistentStack_ = std::make_unique<Ledgerline::PersistentStack>(
        QDir(folder).filePath(configuration.storeName), modelURL);
    return *persistentStack_;
}

void PersistenceBootstrapping::bootstrap(const Bootstrapped&) {
    Ledgerline::ServiceLocator::sharedInstance()->setManagedObjectContext(
        persistentStack().managedObjectContext());
}

bool PersistenceBootstrapping::hasStore() {
    return persistentStack().managedObjectContext() != nullptr;
}

} // namespace Watchpanel
