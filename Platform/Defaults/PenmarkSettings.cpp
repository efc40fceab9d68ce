#include "Platform/Defaults/PenmarkSettings.h"

#include "Platform/Diagnostics/ProgramStop.h"

#include <spdlog/spdlog.h>

const QString PenmarkSettings::showTotalInStatusMenuKey = QStringLiteral("Show Total in Status Menu");
const QString PenmarkSettings::askForConfirmationOnAppRemovalKey =
    QStringLiteral("PMKAskForConfirmationOnAppRemoval");
const QString PenmarkSettings::didAskForLaunchSettingsKey =
    QStringLiteral("PMKDidAskForLaunchSettings-v1.4.0");
const QString PenmarkSettings::selectedUpdateChannelKey = QStringLiteral("PMKSelectedUpdateChannel");
const QString PenmarkSettings::monitoringTXTExtensionsKey = QStringLiteral("MonitoringTXTExtensions");

PenmarkSettings::PenmarkSettings(std::shared_ptr<UserDefaults> userDefaults)
    : userDefaults_(std::move(userDefaults)) {
    if (!userDefaults_) {
        programStop(QStringLiteral("The settings were given no user defaults"));
    }
    registerDefaults();
}

void PenmarkSettings::registerDefaults() const {
    userDefaults_->registerDefaults({
        {showTotalInStatusMenuKey, true},
        {askForConfirmationOnAppRemovalKey, true},
        {didAskForLaunchSettingsKey, false},
        {selectedUpdateChannelKey, 0},
        {monitoringTXTExtensionsKey, defaultMonitoringTXTExtensions()},
    });
}

const QStringList& PenmarkSettings::defaultMonitoringTXTExtensions() {
    static const QStringList extensions{QStringLiteral("txt"), QStringLiteral("md"), QStringLiteral("text"),
                                        QStringLiteral("mmd"), QStringLiteral("markdown")};
    return extensions;
}

bool PenmarkSettings::written() const {
    return userDefaults_->synchronize();
}

bool PenmarkSettings::showTotalInStatusMenu() const {
    return userDefaults_->boolForKey(showTotalInStatusMenuKey);
}

bool PenmarkSettings::setShowTotalInStatusMenu(bool show) {
    userDefaults_->setBool(showTotalInStatusMenuKey, show);
    return written();
}

bool PenmarkSettings::askForConfirmationOnAppRemoval() const {
    return userDefaults_->boolForKey(askForConfirmationOnAppRemovalKey);
}

bool PenmarkSettings::setAskForConfirmationOnAppRemoval(bool asks) {
    userDefaults_->setBool(askForConfirmationOnAppRemovalKey, asks);
    return written();
}

bool PenmarkSettings::didAskForLaunchSettings() const {
    return userDefaults_->boolForKey(didAskForLaunchSettingsKey);
}

bool PenmarkSettings::setDidAskForLaunchSettings(bool asked) {
    userDefaults_->setBool(didAskForLaunchSettingsKey, asked);
    return written();
}

qint64 PenmarkSettings::selectedUpdateChannel() const {
    return userDefaults_->integerForKey(selectedUpdateChannelKey);
}

bool PenmarkSettings::setSelectedUpdateChannel(qint64 channel) {
    userDefaults_->setInteger(selectedUpdateChannelKey, channel);
    return written();
}

QStringList PenmarkSettings::textsOfStoredList(const QVariant& stored) {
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
    return texts;
}

QStringList PenmarkSettings::monitoringTXTExtensions() const {
    return textsOfStoredList(userDefaults_->objectForKey(monitoringTXTExtensionsKey));
}

bool PenmarkSettings::setMonitoringTXTExtensions(const QStringList& extensions) {
    userDefaults_->setStringArray(monitoringTXTExtensionsKey, extensions);
    return written();
}
