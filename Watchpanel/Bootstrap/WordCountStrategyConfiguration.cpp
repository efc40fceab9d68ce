#include "Watchpanel/Bootstrap/WordCountStrategyConfiguration.h"

#include "Ledgerline/UseCases/PlainTextExtensions.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"

#include <spdlog/spdlog.h>

namespace Watchpanel {

WordCountStrategyConfiguration::WordCountStrategyConfiguration(
    std::shared_ptr<Monitoring::WordCountStrategyRegistry> strategyRegistry, PenmarkSettings settings)
    : strategyRegistry_(std::move(strategyRegistry)), settings_(std::move(settings)) {
    resetRegistry(plainTextExtensions());
}

QStringList WordCountStrategyConfiguration::plainTextExtensions() const {
    return Ledgerline::PlainTextExtensions::accepted(settings_.monitoringTXTExtensions());
}

void WordCountStrategyConfiguration::configureRegistry(const QStringList& plainTextExtensions) {
    if (!settings_.setMonitoringTXTExtensions(plainTextExtensions)) {
        spdlog::error("Could not save the plain-text extensions; they are counted until Penmark quits");
    }
    resetRegistry(plainTextExtensions);
}

QStringList WordCountStrategyConfiguration::nonConfigurableFileExtensions() const {
    QStringList plainText;
    for (const QString& extension : plainTextExtensions()) {
        plainText << extension.toLower();
    }
    QStringList reserved;
    for (const QString& extension : strategyRegistry_->supportedFileExtensions()) {
        if (!plainText.contains(extension.toLower())) {
            reserved << extension;
        }
    }
    return reserved;
}

void WordCountStrategyConfiguration::resetRegistry(const QStringList& plainTextExtensions) {
    Ledgerline::PlainTextExtensions::registerPlainTextExtensions(*strategyRegistry_, plainTextExtensions);
}

} // namespace Watchpanel
