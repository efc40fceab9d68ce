#include "Penmark/Engine/Records/PMKDataStore.h"

bool PMKDataStore::storeEntries(const QVariantMap& entries) {
    bool success = false;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        success = store({{it.key(), it.value()}});
        if (!success)
            break;
    }
    return success;
}
