#pragma once

#include "Penmark/Engine/Records/PMKDataStore.h"

#include <memory>

// A data store over a dictionary in memory, shared with whoever handed it in.
// Shared: the record registry keeps one per file name and hands it to every repository over that file.
// Main thread only.
class PMKInMemoryDataStore : public PMKDataStore {
public:
    PMKInMemoryDataStore() : contents_(std::make_shared<QVariantMap>()) {}
    explicit PMKInMemoryDataStore(std::shared_ptr<QVariantMap> storage);

    const std::shared_ptr<QVariantMap>& contents() const { return contents_; }

    [[nodiscard]] bool store(const QVariantMap& entry) override;
    QVariantMap all() override { return *contents_; }
    std::optional<QVariantMap> findForKey(const QString& key) override;
    [[nodiscard]] bool deleteForKey(const QString& key) override;

private:
    std::shared_ptr<QVariantMap> contents_;
};
