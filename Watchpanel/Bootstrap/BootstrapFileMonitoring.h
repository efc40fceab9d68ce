#pragma once

#include "Watchpanel/Bootstrap/WindowDialogs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class UserDefaults;

namespace Monitoring {
class DomainEventPublisher;
class FileHandleDealer;
class WordCountStrategyRegistry;
} // namespace Monitoring

namespace Ledgerline {
class ChangePlainTextExtensions;
class RefreshWordCounts;
} // namespace Ledgerline

namespace Watchpanel {

class ApplicationBootstrapping;
class Bootstrapping;
class ShowFileMonitorWindow;
class StoreNotice;
class WordCountStrategyConfiguration;

// The composition root of file monitoring: builds the store, the domain and the use cases in a fixed
// order, installs the shared ones in the service locator, starts the background services and wires the
// window. Made once per process by the entry points and kept until the process ends. It owns the parts;
// the settings, the registry of strategies, the file handle dealer and the dialogs are shared with the
// objects it hands them to, and the publisher with every subscription to it. Main thread only.
class BootstrapFileMonitoring {
public:
    using ExtensionsHandler = std::function<void(const QStringList&)>;

    // `userDefaults` holds "MonitoringTXTExtensions"; `publisher` carries the domain events the window
    // follows.
    BootstrapFileMonitoring(WindowDialogs dialogs, std::shared_ptr<UserDefaults> userDefaults,
                            std::shared_ptr<Monitoring::DomainEventPublisher> publisher);
    ~BootstrapFileMonitoring();
    BootstrapFileMonitoring(const BootstrapFileMonitoring&) = delete;
    BootstrapFileMonitoring& operator=(const BootstrapFileMonitoring&) = delete;

    // Opens the store "FileWordCount.sqlite" in the folder (made when missing) and builds everything. A
    // second call stops the program. A store file that cannot be used is kept aside and replaced, and
    // the notice says so; without a store (busy, or none could be made) the notice says that file
    // monitoring is off for this run, and nothing else is built. A composition that fails (a part
    // missing) shows its alert and stops the program.
    void bootstrapModule(const QString& coreDataDirectoryPath);
    bool didBootstrap() const { return didBootstrap_; }
    // Whether file monitoring runs: its store is open.
    bool hasStore() const { return hasStore_; }
    const std::optional<QString>& coreDataDirectoryPath() const { return coreDataDirectoryPath_; }

    // The operations below stop the program before a completed bootstrap. Without a store, the window
    // shows the notice again, a refresh does nothing and a new list of extensions is taken as it is.
    void showFileMonitoringWindow();
    void refreshWordCounts();
    QStringList currentPlainTextFileExtensions();
    // Settles the list (extensions of monitored files stay), stores it and registers the strategies; the
    // handler hears, on the main thread, the extensions that stayed without being asked for.
    void updateSupportedPlainTextFileExtensions(const QStringList& extensions,
                                                ExtensionsHandler requiredExtensionsHandler);
    QStringList reservedFileExtensions();

    std::shared_ptr<Monitoring::WordCountStrategyRegistry> strategyRegistry();
    ShowFileMonitorWindow* showWindowService() const { return showWindowService_; }

private:
    WordCountStrategyConfiguration& strategyRegistryConfiguration();
    std::shared_ptr<Monitoring::FileHandleDealer> fileHandleDealer();
    const std::vector<std::unique_ptr<Bootstrapping>>& components();
    void requireBootstrap(const char* operation) const;

    WindowDialogs dialogs_;
    std::shared_ptr<UserDefaults> userDefaults_;
    std::shared_ptr<Monitoring::DomainEventPublisher> publisher_;
    std::optional<QString> coreDataDirectoryPath_;
    std::unique_ptr<WordCountStrategyConfiguration> strategyRegistryConfiguration_;
    std::shared_ptr<Monitoring::FileHandleDealer> fileHandleDealer_;
    std::vector<std::unique_ptr<Bootstrapping>> components_;
    ShowFileMonitorWindow* showWindowService_ = nullptr; // owned by the application part
    std::shared_ptr<Ledgerline::RefreshWordCounts> refreshService_;
    std::shared_ptr<Ledgerline::ChangePlainTextExtensions> changePlainTextExtensionsService_;
    std::unique_ptr<StoreNotice> storeNotice_;
    bool hasStore_ = false;
    bool didBootstrap_ = false;
};

} // namespace Watchpanel
