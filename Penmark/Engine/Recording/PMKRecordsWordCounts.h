#pragma once

// A participant of the recorder that saves its counts when asked.
// Shared: held by the recorder and by the daily recording controller that made it.
// Main thread only.
class PMKRecordsWordCounts {
public:
    virtual ~PMKRecordsWordCounts() = default;
    // Saves the current state now.
    virtual void record() = 0;
};
