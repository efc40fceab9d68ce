#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so that the program quits through
// its normal shutdown. One instance per process. Main thread only (the signal handler itself only writes
// the signal's number to a socket).
class PMKQuitSignals final : public QObject {
    Q_OBJECT
public:
    explicit PMKQuitSignals(QObject* parent = nullptr);
    ~PMKQuitSignals() override;

signals:
    void quitRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};
