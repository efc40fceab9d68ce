#include "Platform/Bundle/Bundle.h"

#include "PenmarkBuildInfo.h"

Bundle::Bundle(Infos infos) : infos_(std::move(infos)) {}

Bundle Bundle::main() {
    const auto text = [](const char* value) {
        return QVariant(QString::fromUtf8(value));
    };
    return Bundle(Infos{QVariantMap{
        {InfoPlistKey::bundleExecutable.rawValue, text(PenmarkBuildInfo::name)},
        {InfoPlistKey::bundleName.rawValue, text(PenmarkBuildInfo::name)},
        {InfoPlistKey::shortVersionString.rawValue, text(PenmarkBuildInfo::version)},
        {InfoPlistKey::bundleVersion.rawValue, text(PenmarkBuildInfo::buildNumber)},
        {InfoPlistKey::supportEmail.rawValue, text(PenmarkBuildInfo::supportEmail)},
        {InfoPlistKey::supportURL.rawValue, text(PenmarkBuildInfo::supportURL)},
        {InfoPlistKey::updateChannelURLRelease.rawValue, text(PenmarkBuildInfo::updateFeedRelease)},
        {InfoPlistKey::updateChannelURLBeta.rawValue, text(PenmarkBuildInfo::updateFeedBeta)},
    }});
}
