#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

// A private sway on the headless backend for tests, with helpers to run Wayland clients and swaymsg
// against it. sway refuses to run as root: a test run by root runs sway and its clients as nobody, in a
// runtime folder nobody owns (root reaches its sockets all the same).
// Main thread only.
class SwayHeadless {
public:
    SwayHeadless() = default;
    ~SwayHeadless();
    SwayHeadless(const SwayHeadless&) = delete;
    SwayHeadless& operator=(const SwayHeadless&) = delete;

    // Starts sway and waits until it answers; false with the reason when it can't start here.
    bool start(QString* error);
    void stop();

    // The absolute path of the compositor's Wayland socket.
    QString socketPath() const { return socketPath_; }

    // Starts a foot terminal with this application id; it lives until killed or sway stops.
    QProcess* launchTerminal(const QString& appId);
    // Runs swaymsg with these arguments; true when sway carried the command out.
    bool message(const QStringList& arguments) const;
    // Runs swaymsg with these arguments (-t get_tree, ...) and answers what it printed; empty on failure.
    QByteArray query(const QStringList& arguments) const;
    // Gives the seat a keyboard until sway stops (a virtual one, held by wtype), as a user's session has
    // from the start: a keyboard that first appears while a window is shown deactivates it a moment.
    // False when wtype is missing.
    bool attachKeyboard();
    // Types into the window that has the keyboard through a virtual keyboard (wtype, with these arguments);
    // false when wtype is missing or failed.
    bool typeKeys(const QStringList& arguments) const;
    // A PNG picture of the whole output taken with grim; empty when grim is missing or failed.
    QByteArray screenshot() const;

    // The programs this needs that are not installed; empty when all are.
    static QString missingProgram();

private:
    // The program's output goes to a log file beside the configuration unless it is read.
    std::unique_ptr<QProcess> launch(const QString& program, const QStringList& arguments,
                                     bool readOutput = false) const;
    QString runtimeFolder() const;

    std::optional<QTemporaryDir> folder_;
    std::unique_ptr<QProcess> sway_;
    std::vector<std::unique_ptr<QProcess>> clients_;
    QString socketPath_;
    QString ipcSocketPath_;
};
