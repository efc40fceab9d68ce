#pragma once

#include <QString>

// What the program reads from an application's desktop file. The command line (Exec) is never read.
// Any thread (a value).
struct DesktopEntry {
    QString id;            // the desktop-file id, e.g. "org.gnome.TextEditor"
    QString name;          // Name, untranslated
    QString localizedName; // Name for the locale, else Name
    QString icon;          // Icon: a theme icon name or an absolute path
    QString startupWMClass;
    bool noDisplay = false;
    bool hidden = false;
};
