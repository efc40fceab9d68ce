#include "Platform/Bundle/InfoPlistKey.h"

const InfoPlistKey InfoPlistKey::bundleExecutable{QStringLiteral("CFBundleExecutable")};
const InfoPlistKey InfoPlistKey::bundleName{QStringLiteral("CFBundleName")};
const InfoPlistKey InfoPlistKey::bundleVersion{QStringLiteral("CFBundleVersion")};
const InfoPlistKey InfoPlistKey::shortVersionString{QStringLiteral("CFBundleShortVersionString")};
const InfoPlistKey InfoPlistKey::supportEmail{QStringLiteral("SupportEmail")};
const InfoPlistKey InfoPlistKey::supportURL{QStringLiteral("SupportURL")};
const InfoPlistKey InfoPlistKey::updateChannelURLRelease{QStringLiteral("PMKUpdateChannelURLRelease")};
const InfoPlistKey InfoPlistKey::updateChannelURLBeta{QStringLiteral("PMKUpdateChannelURLBeta")};
