#pragma once

#include <QString>
#include <functional>

class PMKQuitSignals;
class QApplication;

// The tray agent's composition root: builds the X11 input monitor and accessibility trust, the desktop
// workspace, the record repositories, the notification centre, user defaults, the About window's
// controller, the module router, the input daemon, file monitoring, today's recording and the tray, hands
// them to their constructors, and runs the agent until it is asked to quit. It is the one place where the
// shared instances (repositories, notification centre, user defaults, calendar, updater, workspace) are
// looked up or set. Made once per program, after the single-instance lock is held. Main thread only.
class PMKBootstrap {
public:
    // Ends the process with the exit status given, without returning.
    using EndProcess = std::function<void(int status)>;

    // app and quitSignals must outlive the bootstrap; dataFolder is the records' folder, already made.
    // endOnceSaved, when given, is called at the end of run() once the day and the settings are written.
    PMKBootstrap(QApplication& app, PMKQuitSignals& quitSignals, QString dataFolder,
                 EndProcess endOnceSaved = {});

    PMKBootstrap(const PMKBootstrap&) = delete;
    PMKBootstrap& operator=(const PMKBootstrap&) = delete;

    // Counts the typing on the user's X display until the program is asked to quit, then saves the day.
    // Returns the program's exit status, or ends the process through endOnceSaved. Once per program.
    int run();
    // Opens today's digest once the tray is there (penmark --show).
    void showDigestOnceStarted() { showDigestOnceStarted_ = true; }

private:
    QApplication& app_;
    PMKQuitSignals& quitSignals_;
    const QString dataFolder_;
    EndProcess endOnceSaved_;
    bool showDigestOnceStarted_ = false;
};
