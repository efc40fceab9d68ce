#pragma once

#include <QString>

// Starting the program when the user logs in, through the desktop's autostart folder: the file
// "penmark.desktop" in $XDG_CONFIG_HOME/autostart (readable by the user alone, 0600) names the program to
// start. Main thread only.
class LoginItem {
public:
    // The program at the path is the one started; the file goes into the folder.
    LoginItem(QString executablePath, QString autostartFolder);
    // The folder the desktop reads: $XDG_CONFIG_HOME/autostart (~/.config/autostart by default).
    static QString standardAutostartFolder();

    QString filePath() const;
    bool launchesAtLogin() const;
    // Writes (whole, or not at all) or removes the file; false when that failed and nothing changed.
    [[nodiscard]] bool setLaunchesAtLogin(bool launches);

    // The file's content for the program at the path.
    static QString desktopEntry(const QString& executablePath);
    // The path as one argument of an Exec line, quoted and escaped as the desktop entry format asks,
    // before the escapes of the value itself.
    static QString quotedExecArgument(const QString& argument);
    // The escapes of a text value of a desktop entry.
    static QString escapedValue(const QString& value);

private:
    QString executablePath_;
    QString autostartFolder_;
};
