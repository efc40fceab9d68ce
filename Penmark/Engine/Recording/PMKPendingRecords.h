#pragma once

#include "Penmark/Engine/Applications/PMKApplicationId.h"
#include "Penmark/Engine/Records/PMKDataStore.h"

#include <QMap>
#include <QVariant>
#include <optional>

// Entries of past days whose save failed, kept as the one-entry dictionaries { day key: value } that
// are to be stored, and written again at every later save until the write succeeds.
// Main thread only.
class PMKPendingRecords {
public:
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype count() const { return entries_.size(); }

    // Keeps the entry, replacing a pending entry of the same day.
    void add(const QVariantMap& entry);
    // Stores every pending entry; the ones written are dropped. False when one is still pending.
    [[nodiscard]] bool retry(PMKDataStore& dataStore);
    // Removes the day's pending entry and answers its value.
    std::optional<QVariant> take(const QString& dayKey);
    // Drops the application's elements from every pending day of per-application records.
    void removeApplication(const PMKApplicationId& applicationId);

private:
    QMap<QString, QVariant> entries_;
};
