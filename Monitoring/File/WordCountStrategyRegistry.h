#pragma once

#include "Monitoring/File/WordCountStrategy.h"
#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace Monitoring {

// Word-count strategies by lower-cased path extension.
//
// Readers on any thread see either the table before or the table after a change, never a table in the
// middle of one: every change builds a new table and swaps it in whole under the lock.
// Shared: the configuration that changes it, the file-handle dealer and the invalid-data handler read it.
class MONITORING_EXPORT WordCountStrategyRegistry {
public:
    using Strategies = std::map<QString, WordCountStrategy>;

    WordCountStrategyRegistry();
    virtual ~WordCountStrategyRegistry();

    WordCountStrategyRegistry(const WordCountStrategyRegistry&) = delete;
    WordCountStrategyRegistry& operator=(const WordCountStrategyRegistry&) = delete;

    // The extensions that have a strategy, lower-case, in no fixed order.
    virtual QStringList supportedFileExtensions() const;
    virtual void resetKnownStrategies();
    virtual void registerWordCountStrategy(const WordCountStrategy& strategy,
                                           const QStringList& pathExtensions);
    virtual void registerWordCountStrategy(const WordCountStrategy& strategy, const QString& pathExtension);
    // Replaces every registration by the given table in one step (keys are lower-cased).
    virtual void replaceKnownStrategies(const Strategies& strategies);
    virtual std::optional<WordCountStrategy> wordCountStrategyForURL(const LocalURL& url) const;
    virtual std::optional<WordCountStrategy>
    wordCountStrategyForPathExtension(const QString& pathExtension) const;

private:
    std::shared_ptr<const Strategies> snapshot() const;
    void swap(std::shared_ptr<const Strategies> strategies);

    mutable std::mutex mutex_;
    std::shared_ptr<const Strategies> strategies_;
};

} // namespace Monitoring
