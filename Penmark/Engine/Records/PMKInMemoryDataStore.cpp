#include "Penmark/Engine/Records/PMKInMemoryDataStore.h"

PMKInMemoryDataStore::PMKInMemoryDataStore(std::shared_ptr<QVariantMap> storage)
    : contents_(storage ? std::move(storage) : std::make_shared<QVariantMap>()) {}

bool PMKInMemoryDataStore::store(const QVariantMap& entry) {
    if (entry.size() != 1) {
        return false;
    }
    contents_->insert(entry.firstKey(), entry.first());
    return true;
}

std::optional<QVariantMap> PMKInMemoryDataStore::findForKey(const QString& key) {
    const auto it = contents_->constFind(key);
    if (key.isNull() || it == contents_->cend()) {
        return std::nullopt;
    }
    return QVariantMap{{key, it.value()}};
}

bool PMKInMemoryDataStore::deleteForKey(const QString& key) {
    if (key.isNull()) {
        return false;
    }
    return contents_->remove(key) > 0;
}
