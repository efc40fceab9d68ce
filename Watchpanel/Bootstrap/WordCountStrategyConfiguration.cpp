#include "Watchpanel/Bootstrap/WordCountStrategyConfiguration.h"

#include "Ledgerline/FileFormats/WordCountStrategies.h"
#include "Ledgerline/UseCases/PlainTextExtensions.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Platform/Defaults/UserDefaults.h"

#include <spdlog/spdlog.h>

namespace Watchpanel {

WordCountStrategyConfiguration::WordCountStrategyConfiguration(
    std::shared_ptr<Monitoring::WordCountStrategyRegistry> strategyRegistry,
    std::shared_ptr<UserDefaults> userDefaults)
    : strategyRegistry_(std::move(strategyRegistry)), userDefaults_(std::move(userDefaults)) {
    userDefaults_->registerDefaults({{monitoringTXTExtensionsKey, Ledgerline::TextFilePathExtensions()}});
    resetRegistry(plainTextExtensions());
}

QStringList WordCountStrategyConfiguration::plainTextExtensionsFromSetting(const QVariant& stored) {
    QStringList texts;
    if (stored.typeId() == QMetaType::QString) {
        // The settings file keeps a list of one as a plain value.
        texts << stored.toString();
    } else if (stored.canConvert<QVariantList>() && stored.typeId() != QMetaType::QByteArray) {
        for (const QVariant& element : stored.toList()) {
            if (element.typeId() == QMetaType::QString) {
                texts << element.toString();
            } else {
                spdlog::warn("Left out a plain-text extension setting that is not a text");
            }
        }
    } else if (stored.isValid()) {
        spdlog::warn("The plain-text extension setting is not a list; no extension is counted as plain text");
    }
    return Ledgerline::PlainTextExtensions::accepted(texts);
}

QStringList WordCountStrategyConfiguration::plainTextExtensions() const {
    return plainTextExtensionsFromSetting(userDefaults_->objectForKey(monitoringTXTExtensionsKey));
}

void WordCountStrategyConfiguration::configureRegistry(const QStringList& plainTextExtensions) {
    userDefaults_->setStringArray(plainTextExtensions, monitoringTXTExtensionsKey);
    if (!userDefaults_->synchronize()) {
        spdlog::error("Could not save the plain-text extensions to {}",
                      userDefaults_->filePath().toStdString());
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
