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
// file that cannot be used is kept aside and replaced (the stack's opening() says so); when there is still
// no store, the locator gets no context and hasStore() answers false. Main thread only.
class PersistenceBootstrapping : public Bootstrapping {
public:
    explicit PersistenceBootstrapping(QString coreDataDirectoryPath);
    ~PersistenceBootstrapping() override;

    void bootstrap(const Bootstrapped& bootstrapped) override;

    // Made on first use.
    Ledgerline::PersistentStack& persistentStack();
    // Whether the store opened (or a new one was made) and units of work can run.
    bool hasStore();

private:
    QString coreDataStoreDirectoryPath_;
    std::unique_ptr<Ledgerline::PersistentStack> persistentStack_;
};

} // namespace Watchpanel
