#pragma once

#include <QStringList>
#include <functional>

// Where the extensions that file monitoring kept although the user removed them are handed. Shared
// (std::shared_ptr) by the preferences' composition, which owns it, and held weakly by the requests
// under way. Main thread only.
class PlainTextFileExtensionSettings {
public:
    std::function<void(const QStringList&)> requiredExtensionsHandler;
};
