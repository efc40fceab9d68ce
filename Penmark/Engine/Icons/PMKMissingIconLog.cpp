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
    spdlog::error("icon missing for: {}\nerror: {}", identifier.toStdString(), reason.toStdString());
}
