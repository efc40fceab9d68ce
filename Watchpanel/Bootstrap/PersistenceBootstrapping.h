#pragma once

#include "Watchpanel/Bootstrap/Bootstrapping.h"

#include <QString>
#include <memory>

namespace Ledgerline {
class PersistentStack;
}

namespace Watchpanel {

// Opens the file word-count store "FileWordCount.sqlite" directly in the given folder and hands its root
// context to the shared service locator. The folder is made first, readable by the user only. A store
// that cannot be set up is reported to the installed error handler, and the program stops. Main thread
// only.
class PersistenceBootstrapping : public Bootstrapping {
public:
    explicit PersistenceBootstrapping(QString coreDataDirectoryPath);
    ~PersistenceBootstrapping() override;

    void bootstrap(const Bootstrapped& bootstrapped) override;

    const QString& coreDataStoreDirectoryPath() const { return coreDataStoreDirectoryPath_; }
    // Made on first use.
    Ledgerline::PersistentStack& persistentStack();

private:
    QString coreDataStoreDirectoryPath_;
    std::unique_ptr<Ledgerline::PersistentStack> persistentStack_;
};

} // namespace Watchpanel
