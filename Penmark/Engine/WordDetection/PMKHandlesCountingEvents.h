#pragma once

class PMKInputAlgorithm;

// Receives every word that an input algorithm finishes.
class PMKHandlesCountingEvents {
public:
    virtual ~PMKHandlesCountingEvents() = default;
    virtual void tallyWord(PMKInputAlgorithm& algorithm) = 0;
};
