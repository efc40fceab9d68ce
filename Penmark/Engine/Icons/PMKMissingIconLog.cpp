#include "Penmark/Engine/Icons/PMKMissingIconLog.h"

#include <spdlog/spdlog.h>

void PMKMissingIconLog::iconMissing(const QString& identifier, const QString& reason) {
    {
        std::lock_guard lock(mutex_);
        if (logged_.contains(identifier)) {
            return;
        }
        logged_.insert(identifier);
    }
    // One line: a reader of the log (or the journal) sees the reason beside the application.
    spdlog::error("icon missing for: {} (error: {})", identifier.toStdString(), reason.toStdString());
}
