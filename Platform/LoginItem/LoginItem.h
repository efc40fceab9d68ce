#pragma once

#include <QHash>
#include <QString>

// Starting the program when the user logs in, through the desktop's autostart folder: the file
// "penmark.desktop" in $XDG_CONFIG_HOME/autostart (readable by the user alone, 0600) names the program to
// start, by its name when the PATH finds this very program, else by its absolute path. A desktop that
// switches the entry off (Hidden=true, X-GNOME-Autostart-enabled=false) leaves the file in place: it reads
// as off. Main thread only.
class LoginItem {
public:
    // The program at the path is the one started; the file goes into the folder; the entry carries the
    // icon name when one is given.
    LoginItem(QString executablePath, QString autostartFolder, QString iconName = {});
    // The folder the desktop reads: $XDG_CONFIG_HOME/autostart (~/.config/autostart by default).
    static QString standardAutostartFolder();

    QString filePath() const;
    // Whether the file is there and not switched off by the desktop.
    bool launchesAtLogin() const;
    // Writes (whole, or not at all) or removes the file; false when that failed and nothing changed.
    [[nodiscard]] bool setLaunchesAtLogin(bool launches);
    // Writes the file again when it starts another program than this one (the program was moved or
    // installed elsewhere); an entry that is off or missing stays as it is. False when the rewrite failed.
    [[nodiscard]] bool followMovedProgram();

    // What the Exec line starts: the program's file name when the PATH finds this program under it,
    // else its absolute path.
    QString command() const;
    // The file's content for the command, with the icon name when not empty.
    static QString desktopEntry(const QString& command, const QString& iconName = {});
    // The path as one argument of an Exec line, quoted and escaped as the desktop entry format asks,
    // before the escapes of the value itself.
    static QString quotedExecArgument(const QString& argument);
    // The escapes of a text value of a desktop entry.
    static QString escapedValue(const QString& value);

private:
    // The keys of the file's [Desktop Entry] group; empty when there is no file.
    QHash<QString, QString> readEntry() const;

    QString executablePath_;
    QString autostartFolder_;
    QString iconName_;
};
