#pragma once

#include "Penmark/Engine/Recording/PMKRecordsWordCounts.h"

#include <functional>
#include <memory>

// The recorder's participant for monitored documents: every minute's save and every opening of the digest
// ask it to record, and it has file monitoring count the documents again and store the counts that
// changed. It takes no part in starting, stopping or the change of day, so quitting stores no document
// counts. Refreshes never overlap: a request while one runs is folded into one follow-up that starts when
// it ends, however many requests came meanwhile. Shared (std::shared_ptr) by the recording and its
// recorder, which both keep their participants. Main thread only.
class DailyFileRecording : public PMKRecordsWordCounts {
public:
    // Starts a refresh and calls `finished` on the main thread once it has ended.
    using Refresh = std::function<void(std::function<void()> finished)>;

    // refresh: required.
    explicit DailyFileRecording(Refresh refresh);
    ~DailyFileRecording() override;

    DailyFileRecording(const DailyFileRecording&) = delete;
    DailyFileRecording& operator=(const DailyFileRecording&) = delete;

    // Returns at once.
    void record() override;

    bool isRefreshing() const;
    bool hasFollowUp() const;

private:
    struct State;
    static void start(const std::shared_ptr<State>& state);

    // Shared with the completion of the running refresh, which may come after this object is gone.
    std::shared_ptr<State> state_;
};
