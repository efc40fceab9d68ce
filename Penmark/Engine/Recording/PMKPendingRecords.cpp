#include "PMKPendingRecords.h"

#include "Penmark/Engine/Scores/PMKApplicationScore.h"

#include <QVariantList>

void PMKPendingRecords::add(const QVariantMap& entry) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        entries_.insert(it.key(), it.value());
    }
}

bool PMKPendingRecords::retry(PMKDataStore& dataStore) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (dataStore.store({{it.key(), it.value()}})) {
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    return entries_.isEmpty();
}

std::optional<QVariant> PMKPendingRecords::take(const QString& dayKey) {
    if (!entries_.contains(dayKey)) {
        return std::nullopt;
    }
    return entries_.take(dayKey);
}

void PMKPendingRecords::removeApplication(const PMKApplicationId& applicationId) {
    for (QVariant& value : entries_) {
        if (value.typeId() != QMetaType::QVariantList) {
            continue;
        }
        QVariantList elements = value.toList();
        elements.removeIf([&](const QVariant& element) {
            return element.toMap().value(PMKApplicationScoreKey::identifier).toString() ==
                   applicationId.identifier();
        });
        value = elements;
    }
}
