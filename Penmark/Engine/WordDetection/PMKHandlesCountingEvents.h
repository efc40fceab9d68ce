#pragma once

class PMKInputAlgorithm;

// Receives every word that an input algorithm finishes.
// Main thread only.
class PMKHandlesCountingEvents {
public:
    virtual ~PMKHandlesCountingEvents() = default;
    virtual void tallyWord(PMKInputAlgorithm& algorithm) = 0;
};
