#pragma once

#include "Penmark/Shell/ContextMenu/PMKRoutesModules.h"

#include <functional>

// Opens every window of the program: the context menu and the digest reach the history, statistics,
// file-monitoring and preferences windows only through this one router, made at start-up. The history,
// the statistics and the preferences are made on their first request and kept, so that their windows
// keep their state between showings. Main thread only.
class AppModuleRouter : public PMKRoutesModules {
public:
    // Shows a module's window.
    using Opener = std::function<void()>;
    // Makes a module and answers how to show its window; called once.
    using OpenerMaker = std::function<Opener()>;

    struct Modules {
        OpenerMaker makeHistory;
        OpenerMaker makeStatistics;
        Opener showFileMonitoring;
        OpenerMaker makePreferences;
    };

    // A module that is not given is logged when asked for and nothing opens.
    explicit AppModuleRouter(Modules modules);

    void showHistory() override;
    void showStatistics() override;
    void showFileMonitoring() override;
    void showPreferences() override;

private:
    struct Lazy {
        OpenerMaker make;
        Opener open;
    };
    static void show(Lazy& module, const char* name);

    Lazy history_;
    Lazy statistics_;
    Opener fileMonitoring_;
    Lazy preferences_;
};
