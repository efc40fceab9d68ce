#pragma once

#include <QString>
#include <functional>

// Chooses where the agent's windows go before the application object is made, because Qt aborts the
// program when its platform plugin finds no display or is not installed. In a Wayland session
// (XDG_SESSION_TYPE) a compositor that answers comes first: typing comes from the keyboard helper and the
// frontmost application from the compositor, so that native Wayland applications count; elsewhere an X
// server that answers comes first (typing is observed through X11). A platform is a candidate when its
// display answers and its Qt plugin loads; every candidate is handed to Qt in that order (a list
// separated by ';'), so that Qt itself still falls back to the next when one fails as it starts. Without
// any, the program says so in one line and ends. A platform the user chose (QT_QPA_PLATFORM, a list
// separated by ';') keeps its order; those of it that cannot start are left out.
//
// Main thread only, before the application object exists.
class PMKDisplayChoice {
public:
    struct Environment {
        QString qpaPlatform;      // QT_QPA_PLATFORM
        QString display;          // DISPLAY
        QString waylandDisplay;   // WAYLAND_DISPLAY: a socket name in runtimeFolder, or an absolute path
        QString runtimeFolder;    // XDG_RUNTIME_DIR
        QString sessionType = {}; // XDG_SESSION_TYPE: "wayland", "x11", "tty" or empty

        static Environment current();
    };
    // Answers whether the X display or the Wayland socket (a path) takes a connection; or, for a plugin,
    // whether the Qt platform plugin of that name ("xcb", "wayland-egl") is installed and loads.
    using Probe = std::function<bool(const QString&)>;

    struct Choice {
        // The Qt platform plugins to start with, best first, separated by ';' as Qt's -platform takes
        // them; empty when nothing can start.
        QString platform;
        QString failure; // one line for standard error when nothing can start

        bool canStart() const { return !platform.isEmpty(); }
    };

    // A plugin probe that is not given finds every plugin.
    PMKDisplayChoice(Probe xServerAnswers, Probe waylandAnswers, Probe pluginLoads = {});
    // Over real connections and the installed plugins.
    static PMKDisplayChoice probingConnections();

    Choice choose(const Environment& environment) const;

    static bool xServerAnswers(const QString& display);
    static bool waylandSocketAnswers(const QString& socketPath);
    // Whether a platform plugin with that key loads from the folders Qt looks in:
    // QT_QPA_PLATFORM_PLUGIN_PATH, the "platforms" folder under each of QT_PLUGIN_PATH, Qt's plugin folder
    // and the program's folder.
    static bool platformPluginLoads(const QString& key);
    // The same over the given folders of platform plugins.
    static bool platformPluginLoads(const QString& key, const QStringList& folders);
    static QStringList platformPluginFolders();

private:
    bool displayAnswers(const QString& platform, const Environment& environment) const;
    static QString waylandSocketPath(const Environment& environment);

    Probe xServerAnswers_;
    Probe waylandAnswers_;
    Probe pluginLoads_;
};
