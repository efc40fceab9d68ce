#include "Penmark/Engine/Records/PMKDataStore.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"

#include <spdlog/spdlog.h>

std::optional<QVariantMap> PMKDataStore::findForDay(const QDateTime& date) {
    const QString key = descriptionAsIsoDateOnly(date);
    if (key.isEmpty()) {
        return std::nullopt;
    }
    return findForKey(key);
}

void PMKDataStore::visitEntriesFromKeyToKey(const QString& first, const QString& last,
                                            const EntryVisitor& visit) {
    for (const QString& key : keys()) {
        if (key < first || last < key) {
            continue;
        }
        if (const auto entry = findForKey(key)) {
            visit(key, entry->first());
        }
    }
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

QStringList PMKDataStore::keysOfEntriesWithContents() {
    const QVariantMap entries = all();
    QStringList keys;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!it.value().toList().isEmpty()) {
            keys.append(it.key());
        }
    }
    return keys;
}

bool PMKDataStore::keepCopyOfDamagedEntry(const QString& key, const QString& reason) {
    spdlog::warn("the stored entry {} cannot be read ({})", key.toStdString(), reason.toStdString());
    return true;
}

bool PMKDataStore::changeEntries(const EntryChange& change, const QByteArray&) {
    const QVariantMap entries = all();
    QVariantMap changed;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (auto value = change(it.key(), it.value())) {
            changed.insert(it.key(), *value);
        }
    }
    return !changed.isEmpty() && storeEntries(changed);
}
