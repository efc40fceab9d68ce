#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// What quitting means while windows are open, and how windows come forward. The windows that count are
// the program's ordinary visible windows (history, statistics, file monitoring, preferences, About): the
// tray's menus and the digest popup never do, nor a window that is hidden. Quitting from a window (Ctrl+Q
// in any of them) asks first while one is visible, because quitting stops the counting; "Close All
// Windows" closes them and the agent keeps running in the tray. Quitting from the tray's menu never asks.
// When the first window appears it is brought forward. Main thread only.
class PMKQuitPolicy : public QObject {
    Q_OBJECT

public:
    enum class QuitResponse { cancel, closeAllWindows, quit };
    using ConfirmQuit = std::function<QuitResponse()>;

    // confirmQuit: the question (confirmQuitWithAlert in the program); terminate: ends the program through
    // its normal shutdown. Both required. Watches the application's key presses and windows.
    PMKQuitPolicy(ConfirmQuit confirmQuit, std::function<void()> terminate, QObject* parent = nullptr);
    ~PMKQuitPolicy() override;

    // The program's visible ordinary windows, in the application's order.
    static QList<QWidget*> visibleWindows();

    // The quit command of the windows.
    void terminateFromMainMenu();

    // Ends the main loop, and every loop of a dialog inside it, at once, whatever windows are open; the
    // shutdown that saves the day follows. (QCoreApplication::quit() first asks every window to close, and
    // one that refuses, as History, Statistics and Documents do by hiding instead, cancels the quit.)
    static void quitAtOnce();

    // "Really Quit Penmark?" with "Quit & Stop Counting", "Close All Windows" and "Cancel" (object names
    // "quit", "closeAllWindows", "cancel"); Escape is Cancel.
    static QuitResponse confirmQuitWithAlert();

    // Checks the visible windows now instead of at the next pass of the event loop.
    void updateWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUpdate();

    ConfirmQuit confirmQuit_;
    std::function<void()> terminate_;
    QList<QPointer<QWidget>> windowsAfterLastUpdate_;
    bool updateScheduled_ = false;
    bool asking_ = false;
};
