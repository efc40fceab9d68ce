#pragma once

#include <QString>
#include <chrono>

// A second start's side of the hand-over: asks the running Penmark listening at the socket to show
// itself and waits, a bounded time, for its acknowledgement. Any thread; it blocks.
class PMKHandoverClient {
public:
    explicit PMKHandoverClient(QString socketPath,
                               std::chrono::milliseconds timeout = std::chrono::seconds(3));

    // True once the running Penmark acknowledged; false, with the reason, when nothing listens, the
    // answer is another or none came in time.
    [[nodiscard]] bool handOver(QString* failure = nullptr) const;

private:
    QString socketPath_;
    std::chrono::milliseconds timeout_;
};
