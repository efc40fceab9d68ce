#pragma once

#include <QSet>
#include <QString>
#include <mutex>

// Logs that an application's icon could not be loaded, once per application for as long as it lives: the
// windows rebuild the applications they show at every opening, and the reason does not change between.
// Shared: the icon repositories one record registry (PMKRepositories) makes during a run.
// Any thread; the set of applications already logged is locked.
class PMKMissingIconLog {
public:
    void iconMissing(const QString& identifier, const QString& reason);

private:
    std::mutex mutex_;
    QSet<QString> logged_;
};
