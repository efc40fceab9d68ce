#include "Penmark/Shell/Router/AppModuleRouter.h"

#include "Shared/Dispatch/MainThread.h"

#include <spdlog/spdlog.h>
#include <utility>

AppModuleRouter::AppModuleRouter(Modules modules)
    : history_{std::move(modules.makeHistory), {}}, statistics_{std::move(modules.makeStatistics), {}},
      fileMonitoring_(std::move(modules.showFileMonitoring)), preferences_{std::move(modules.makePreferences),
                                                                           {}} {}

void AppModuleRouter::show(Lazy& module, const char* name) {
    Q_ASSERT(Dispatch::isMainThread());
    if (!module.open && module.make) {
        module.open = std::exchange(module.make, {})();
    }
    if (!module.open) {
        spdlog::error("the {} window is not part of this build", name);
        return;
    }
    module.open();
}

void AppModuleRouter::showHistory() {
    show(history_, "history");
}

void AppModuleRouter::showStatistics() {
    show(statistics_, "statistics");
}

void AppModuleRouter::showFileMonitoring() {
    Q_ASSERT(Dispatch::isMainThread());
    if (!fileMonitoring_) {
        spdlog::error("the file-monitoring window is not part of this build");
        return;
    }
    fileMonitoring_();
}

void AppModuleRouter::showPreferences() {
    show(preferences_, "preferences");
}
