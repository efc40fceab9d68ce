#include "Penmark/Shell/Preferences/WatchpanelPlainTextExtensions.h"

#include "Watchpanel/Watchpanel.h"

QStringList WatchpanelPlainTextExtensions::currentPlainTextFileExtensions() {
    return Watchpanel::currentPlainTextFileExtensions();
}

QStringList WatchpanelPlainTextExtensions::reservedFileExtensions() {
    return Watchpanel::reservedFileExtensions();
}

void WatchpanelPlainTextExtensions::updateSupportedPlainTextFileExtensions(
    const QStringList& extensions, RequiredExtensionsHandler requiredExtensionsHandler) {
    Watchpanel::updateSupportedPlainTextFileExtensions(extensions, std::move(requiredExtensionsHandler));
}
