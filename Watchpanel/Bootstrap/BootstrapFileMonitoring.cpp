#include "Watchpanel/Bootstrap/BootstrapFileMonitoring.h"

#include "Ledgerline/CoreData/PersistentStack.h"
#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/UseCases/ChangePlainTextExtensions.h"
#include "Ledgerline/UseCases/RefreshWordCounts.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/File/FileHandleDealer.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Watchpanel/Bootstrap/ApplicationBootstrapping.h"
#include "Watchpanel/Bootstrap/Bootstrapped.h"
#include "Watchpanel/Bootstrap/DomainBootstrapping.h"
#include "Watchpanel/Bootstrap/LaunchFailure.h"
#include "Watchpanel/Bootstrap/PersistenceBootstrapping.h"
#include "Watchpanel/Bootstrap/StoreNotice.h"
#include "Watchpanel/Bootstrap/WordCountStrategyConfiguration.h"
#include "Watchpanel/Window/ShowFileMonitorWindow.h"

namespace Watchpanel {

BootstrapFileMonitoring::BootstrapFileMonitoring(WindowDialogs dialogs,
                                                 std::shared_ptr<UserDefaults> userDefaults,
                                                 std::shared_ptr<Monitoring::DomainEventPublisher> publisher)
    : dialogs_(std::move(dialogs)), userDefaults_(std::move(userDefaults)), publisher_(std::move(publisher)),
      storeNotice_(std::make_unique<StoreNotice>()) {}

BootstrapFileMonitoring::~BootstrapFileMonitoring() {
    // A refresh may still run on the store thread with the services this root owns (a quit right after
    // the minute's refresh began): it ends before they go, or it works on freed memory.
    if (hasStore_) {
        if (const auto context = Ledgerline::ServiceLocator::sharedInstance()->managedObjectContext()) {
            context->waitUntilIdle();
        }
    }
}

WordCountStrategyConfiguration& BootstrapFileMonitoring::strategyRegistryConfiguration() {
    if (!strategyRegistryConfiguration_) {
        strategyRegistryConfiguration_ = std::make_unique<WordCountStrategyConfiguration>(
            std::make_shared<Monitoring::WordCountStrategyRegistry>(), PenmarkSettings(userDefaults_));
    }
    return *strategyRegistryConfiguration_;
}

std::shared_ptr<Monitoring::WordCountStrategyRegistry> BootstrapFileMonitoring::strategyRegistry() {
    return strategyRegistryConfiguration().strategyRegistry();
}

std::shared_ptr<Monitoring::FileHandleDealer> BootstrapFileMonitoring::fileHandleDealer() {
    if (!fileHandleDealer_) {
        fileHandleDealer_ = std::make_shared<Monitoring::FileHandleDealer>(strategyRegistry());
    }
    return fileHandleDealer_;
}

const std::vector<std::unique_ptr<Bootstrapping>>& BootstrapFileMonitoring::components() {
    if (components_.empty()) {
        components_.push_back(
            std::make_unique<PersistenceBootstrapping>(coreDataDirectoryPath_.value_or(QString())));
        components_.push_back(std::make_unique<DomainBootstrapping>(fileHandleDealer()));
        components_.push_back(
            std::make_unique<ApplicationBootstrapping>(strategyRegistry(), dialogs_, *publisher_));
    }
    return components_;
}

void BootstrapFileMonitoring::bootstrapModule(const QString& coreDataDirectoryPath) {
    if (didBootstrap_) {
        programStop(QStringLiteral("File monitoring was bootstrapped twice."));
    }
    coreDataDirectoryPath_ = coreDataDirectoryPath;
    try {
        Bootstrapped bootstrapped;
        for (const auto& component : components()) {
            component->bootstrap(bootstrapped);
            bootstrapped = bootstrapped.adding(*component);
            // A store kept aside or missing is told once; without a store, nothing else is built and
            // file monitoring stays off for this run while typing is counted as always.
            if (auto* persistence = dynamic_cast<PersistenceBootstrapping*>(component.get())) {
                storeNotice_->tell(persistence->persistentStack().opening());
                hasStore_ = persistence->hasStore();
                if (!hasStore_) {
                    didBootstrap_ = true;
                    return;
                }
            }
        }
        auto application =
            bootstrapped.component<ApplicationBootstrapping>(QStringLiteral("ApplicationBootstrapping"));
        showWindowService_ = application->showWindowService();
        refreshService_ = application->refreshWordCounts();
        changePlainTextExtensionsService_ = application->changePlainTextExtensions();
    } catch (const BootstrappingError& error) {
        showLaunchError(QString::fromStdString(error.what()));
    }
    didBootstrap_ = true;
}

void BootstrapFileMonitoring::requireBootstrap(const char* operation) const {
    if (!didBootstrap_) {
        programStop(QStringLiteral("File monitoring used before its bootstrap: ") + QLatin1String(operation));
    }
}

void BootstrapFileMonitoring::showFileMonitoringWindow() {
    requireBootstrap("showFileMonitoringWindow()");
    if (!hasStore_) {
        storeNotice_->showAgain();
        return;
    }
    showWindowService_->showWindow();
}

void BootstrapFileMonitoring::refreshWordCounts() {
    requireBootstrap("refreshWordCounts()");
    if (hasStore_) {
        refreshService_->refresh();
    }
}

QStringList BootstrapFileMonitoring::currentPlainTextFileExtensions() {
    requireBootstrap("currentPlainTextFileExtensions");
    return strategyRegistryConfiguration().plainTextExtensions();
}

void BootstrapFileMonitoring::updateSupportedPlainTextFileExtensions(
    const QStringList& extensions, ExtensionsHandler requiredExtensionsHandler) {
    requireBootstrap("updateSupportedPlainTextFileExtensions(_:requiredExtensionsHandler:)");
    WordCountStrategyConfiguration* configuration = &strategyRegistryConfiguration();
    if (!hasStore_) {
        // No document is monitored in this run: no extension has to stay.
        configuration->configureRegistry(extensions);
        return;
    }
    changePlainTextExtensionsService_->updateSupportedPlainTextFileExtensions(
        extensions,
        [configuration](const QStringList& plainTextExtensions) {
            configuration->configureRegistry(plainTextExtensions);
        },
        std::move(requiredExtensionsHandler));
}

QStringList BootstrapFileMonitoring::reservedFileExtensions() {
    requireBootstrap("reservedFileExtensions");
    return strategyRegistryConfiguration().nonConfigurableFileExtensions();
}

} // namespace Watchpanel
