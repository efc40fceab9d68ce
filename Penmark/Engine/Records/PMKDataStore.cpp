#include "Penmark/Engine/Records/PMKDataStore.h"

#include "Penmark/Engine/Records/PMKIsoFormatter.h"

std::optional<QVariantMap> PMKDataStore::findForDay(const QDateTime& date) {
    const QString key = descriptionAsIsoDateOnly(date);
    if (key.isEmpty()) {
        return std::nullopt;
    }
    return findForKey(key);
}

bool PMKDataStore::storeEntries(const QVariantMap& entries) {
    bool success = false;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        success = store({{it.key(), it.value()}});
        if (!success) {
            break;
        }
    }
    return success;
}
