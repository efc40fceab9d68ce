#pragma once

#include <QString>
#include <functional>

// Chooses where the agent's windows go before the application object is made, because Qt aborts the
// program when its platform plugin finds no display. In a Wayland session (XDG_SESSION_TYPE) a compositor
// that answers comes first: typing comes from the keyboard helper and the frontmost application from the
// compositor, so that native Wayland applications count; elsewhere an X server that answers comes first
// (typing is observed through X11). Without the first, the other; with neither, the program says so in one
// line and ends. A platform the user chose (QT_QPA_PLATFORM, a list separated by ';') is honoured when it
// can start.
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
    // Answers whether the X display or the Wayland socket (a path) takes a connection.
    using Probe = std::function<bool(const QString&)>;

    struct Choice {
        QString platform; // the Qt platform plugin to start with; empty when nothing can start
        QString failure;  // one line for standard error when nothing can start

        bool canStart() const { return !platform.isEmpty(); }
    };

    PMKDisplayChoice(Probe xServerAnswers, Probe waylandAnswers);
    // Over real connections.
    static PMKDisplayChoice probingConnections();

    Choice choose(const Environment& environment) const;

    static bool xServerAnswers(const QString& display);
    static bool waylandSocketAnswers(const QString& socketPath);

private:
    bool canStartOn(const QString& platformEntry, const Environment& environment) const;
    static QString waylandSocketPath(const Environment& environment);

    Probe xServerAnswers_;
    Probe waylandAnswers_;
};
