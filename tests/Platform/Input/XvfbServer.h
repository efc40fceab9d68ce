#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// A private X server for tests: Xvfb on a free display number, no TCP, with helpers to run X clients
// (xdotool, setxkbmap, a window manager) against it.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts Xvfb on a display number it picks itself; answers false with a message when it cannot.
    bool start(QString* error);
    // Starts Xvfb on a display number away from the ones picked by start(), for tests that stop and
    // restart their server: no other test takes the number while the server is away.
    bool startOnReservedNumber(QString* error);
    // Starts Xvfb again on the display number of the last start.
    bool restart(QString* error);
    void stop();
    bool isRunning() const;

    QString displayName() const { return displayName_; }

    // Runs an X client on this display and waits for it; answers its exit code (-1 when it did not run).
    int run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const;
    // Starts an X client on this display that lives until stopped or until the server stops.
    std::unique_ptr<QProcess> launch(const QString& program, const QStringList& arguments) const;

    // Starts openbox and waits until it manages the screen (it announces itself on the root window).
    std::unique_ptr<QProcess> launchWindowManager() const;

    static bool haveProgram(const QString& program);
    // The first program that tests of a whole desktop run (the server, openbox, xterm, xdotool, xprop)
    // that is not installed; empty when all of them are.
    static QString missingDesktopProgram();

private:
    bool launchServer(const QStringList& displayArguments, int displayFd, QString* error);
    bool waitUntilAnswering(QString* error);

    std::unique_ptr<QProcess> process_;
    QString displayName_;
};
