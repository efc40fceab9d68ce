#pragma once

#include <QString>

// The name of one entry of the program's information list. Any text makes a key; the members name the
// entries the program reads. A value; any thread.
struct InfoPlistKey {
    QString rawValue;

    explicit InfoPlistKey(QString key) : rawValue(std::move(key)) {}

    static const InfoPlistKey bundleExecutable;
    static const InfoPlistKey bundleName;
    static const InfoPlistKey bundleVersion;
    static const InfoPlistKey shortVersionString;
    static const InfoPlistKey supportEmail;
    static const InfoPlistKey supportURL;
    static const InfoPlistKey updateChannelURLRelease;
    static const InfoPlistKey updateChannelURLBeta;

    bool operator==(const InfoPlistKey& other) const = default;
};
