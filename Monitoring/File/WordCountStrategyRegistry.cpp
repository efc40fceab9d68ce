#include "WordCountStrategyRegistry.h"

#include "Monitoring/URL/LocalURL.h"

namespace Monitoring {

WordCountStrategyRegistry::WordCountStrategyRegistry() : strategies_(std::make_shared<const Strategies>()) {}

WordCountStrategyRegistry::~WordCountStrategyRegistry() = default;

QStringList WordCountStrategyRegistry::supportedFileExtensions() const {
    QStringList extensions;
    // Keep the table alive for the loop: a temporary in the range expression would die before it.
    const auto strategies = snapshot();
    for (const auto& entry : *strategies) {
        extensions.append(entry.first);
    }
    return extensions;
}

void WordCountStrategyRegistry::resetKnownStrategies() {
    swap(std::make_shared<const Strategies>());
}

void WordCountStrategyRegistry::registerWordCountStrategy(const WordCountStrategy& strategy,
                                                          const QStringList& pathExtensions) {
    if (pathExtensions.isEmpty()) {
        return;
    }
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<Strategies>(*strategies_);
    for (const auto& extension : pathExtensions) {
        (*next)[extension.toLower()] = strategy;
    }
    strategies_ = std::move(next);
}

void WordCountStrategyRegistry::registerWordCountStrategy(const WordCountStrategy& strategy,
                                                          const QString& pathExtension) {
    registerWordCountStrategy(strategy, QStringList{pathExtension});
}

void WordCountStrategyRegistry::replaceKnownStrategies(const Strategies& strategies) {
    auto next = std::make_shared<Strategies>();
    for (const auto& [extension, strategy] : strategies) {
        (*next)[extension.toLower()] = strategy;
    }
    swap(std::move(next));
}

std::optional<WordCountStrategy>
WordCountStrategyRegistry::wordCountStrategyForURL(const LocalURL& url) const {
    const auto extension = url.pathExtension();
    if (!extension) {
        return std::nullopt;
    }
    return wordCountStrategyForPathExtension(*extension);
}

std::optional<WordCountStrategy>
WordCountStrategyRegistry::wordCountStrategyForPathExtension(const QString& pathExtension) const {
    const auto strategies = snapshot();
    const auto found = strategies->find(pathExtension.toLower());
    if (found == strategies->end()) {
        return std::nullopt;
    }
    return found->second;
}

std::shared_ptr<const WordCountStrategyRegistry::Strategies> WordCountStrategyRegistry::snapshot() const {
    std::lock_guard lock(mutex_);
    return strategies_;
}

void WordCountStrategyRegistry::swap(std::shared_ptr<const Strategies> strategies) {
    std::lock_guard lock(mutex_);
    strategies_ = std::move(strategies);
}

} // namespace Monitoring
