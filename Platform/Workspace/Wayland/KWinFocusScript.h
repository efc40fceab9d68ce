#pragma once

#include <QDBusConnection>
#include <QString>

// Loads Penmark's focus script into KWin over D-Bus (org.kde.KWin, /Scripting), replacing the one an
// earlier run loaded, and starts it; the script then reports the focused application to
// FocusReportService, so Penmark owns its name on the bus before it loads the script. Unloaded when Penmark
// quits. Any thread that owns the connection; used at start and at quit on the main thread.
class KWinFocusScript {
public:
    static QString pluginName() { return QStringLiteral("penmark-focus"); }

    // False, logged, when KWin isn't on the bus or refuses the script.
    static bool load(QDBusConnection bus, const QString& scriptPath);
    // Writes the script this program carries into the folder (a private one: KWin runs as this user) and
    // loads it from there.
    static bool loadFromFolder(QDBusConnection bus, const QString& folder);
    // Takes the script out of KWin again; nothing happens when KWin or the script is away.
    static void unload(QDBusConnection bus);
    // Takes it out of KWin and removes the file loadFromFolder wrote there.
    static void unloadFromFolder(QDBusConnection bus, const QString& folder);
};
