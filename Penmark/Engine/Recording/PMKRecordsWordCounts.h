#pragma once

// A participant of the recorder that saves its counts when asked.
// Main thread only.
class PMKRecordsWordCounts {
public:
    virtual ~PMKRecordsWordCounts() = default;
    // Saves the current state now.
    virtual void record() = 0;
};
