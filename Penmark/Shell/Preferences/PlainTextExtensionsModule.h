#pragma once

#include <QStringList>
#include <functional>

// What the preferences need of file monitoring: the extensions it counts as plain text, those of the
// document formats it reserves, and the change of the first. Main thread only.
class PlainTextExtensionsModule {
public:
    using RequiredExtensionsHandler = std::function<void(const QStringList&)>;

    virtual ~PlainTextExtensionsModule() = default;
    virtual QStringList currentPlainTextFileExtensions() = 0;
    virtual QStringList reservedFileExtensions() = 0;
    // Makes the extensions the plain-text ones; extensions that monitored documents use stay, and the
    // handler hears them (on the main thread, later) when there is at least one.
    virtual void
    updateSupportedPlainTextFileExtensions(const QStringList& extensions,
                                           RequiredExtensionsHandler requiredExtensionsHandler) = 0;
};
