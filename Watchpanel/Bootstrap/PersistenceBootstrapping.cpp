#include "Watchpanel/Bootstrap/PersistenceBootstrapping.h"

#include "Ledgerline/CoreData/PersistentStack.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Ledgerline/Util/ServiceLocator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
                                     QStringLiteral("persistentStack"), QStringLiteral(__FILE__), __LINE__);
    }
    // The store describes a person's work: its folder is the user's alone, made before the store opens.
    const QString folder = QDir::cleanPath(coreDataStoreDirectoryPath_);
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        Ledgerline::reportFatalError(QStringLiteral("Could not create the folder of the word-count store: ") +
                                         folder,
                                     QStringLiteral("persistentStack"), QStringLiteral(__FILE__), __LINE__);
    }
    persistentStack_ = std::make_unique<Ledgerline::PersistentStack>(
        QDir(folder).filePath(configuration.storeName), modelURL);
    return *persistentStack_;
}

void PersistenceBootstrapping::bootstrap(const Bootstrapped&) {
    auto context = persistentStack().managedObjectContext();
    if (!context) {
        Ledgerline::reportFatalError(QStringLiteral("The word-count store has no context."),
                                     QStringLiteral("bootstrap(_:)"), QStringLiteral(__FILE__), __LINE__);
    }
    Ledgerline::ServiceLocator::sharedInstance()->setManagedObjectContext(std::move(context));
}

} // namespace Watchpanel
