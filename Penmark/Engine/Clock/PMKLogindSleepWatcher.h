#pragma once

#include <QObject>
#include <functional>

// Listens to logind's PrepareForSleep signal on the system bus: true before the computer sleeps, false
// after it woke. Without a system bus it listens to nothing.
// Main thread only.
class PMKLogindSleepWatcher : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(bool goingToSleep)>;

    explicit PMKLogindSleepWatcher(Handler handler, QObject* parent = nullptr);

public slots:
    void prepareForSleep(bool goingToSleep);

private:
    Handler handler_;
    bool listening_ = false;
};
