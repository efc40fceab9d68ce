#pragma once

#include "Analytics/Values/AppID.h"
#include "Analytics/Values/Icon.h"

namespace Analytics {

// An application as the statistics window shows it. Equal when identifier and name are; the icon plays
// no part. Main thread only (a plain value).
struct App {
    AppID appID;
    QString name;
    Icon icon;

    const AppID& id() const { return appID; }
    QString debugDescription() const {
        return QStringLiteral("App(name='%1', id='%2')").arg(name, appID.identifier);
    }
    bool operator==(const App& other) const { return appID == other.appID && name == other.name; }
};

} // namespace Analytics

template <> struct std::hash<Analytics::App> {
    std::size_t operator()(const Analytics::App& app) const noexcept {
        return qHashMulti(0, app.appID.identifier, app.name);
    }
};
