#include "Watchpanel/Watchpanel.h"

#include "Ledgerline/Util/ErrorHandler.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Watchpanel/Bootstrap/BootstrapFileMonitoring.h"
#include "Watchpanel/Bootstrap/UserDefaultsRegistry.h"
#include "Watchpanel/Bootstrap/WindowDialogs.h"

namespace Watchpanel {

namespace {

// The process's one composition root, made on first use and kept until the process ends (its window
// and services must not be torn down after the application object is gone).
BootstrapFileMonitoring& bootstrapping() {
    static BootstrapFileMonitoring* const root = new BootstrapFileMonitoring(
        WindowDialogs::widgetDialogs(), UserDefaultsRegistry::standardUserDefaults(),
        Monitoring::DomainEventPublisher::sharedInstance());
    return *root;
}

bool didBootstrap = false;

} // namespace

void bootstrapModule(const QString& coreDataDirectoryPath,
                     std::shared_ptr<Ledgerline::ErrorHandler> errorHandler) {
    if (didBootstrap) {
        return;
    }
    // First, so that the user sees the program's own alert when the store cannot be set up.
    Ledgerline::ServiceLocator::sharedInstance()->setErrorHandler(std::move(errorHandler));
    bootstrapping().bootstrapModule(coreDataDirectoryPath);
    didBootstrap = true;
}

bool hasDocumentStore() {
    return didBootstrap && bootstrapping().hasStore();
}

void showFileMonitoringWindow() {
    bootstrapping().showFileMonitoringWindow();
}

void saveWordCountsForChangedFiles() {
    bootstrapping().refreshWordCounts();
}

void updateSupportedPlainTextFileExtensions(
    const QStringList& extensions, std::function<void(const QStringList&)> requiredExtensionsHandler) {
    bootstrapping().updateSupportedPlainTextFileExtensions(extensions, std::move(requiredExtensionsHandler));
}

QStringList currentPlainTextFileExtensions() {
    return bootstrapping().currentPlainTextFileExtensions();
}

QStringList reservedFileExtensions() {
    return bootstrapping().reservedFileExtensions();
}

} // namespace Watchpanel
