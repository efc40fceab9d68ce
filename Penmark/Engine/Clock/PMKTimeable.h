#pragma once

// Something that runs on the main event loop from activation until it is invalidated.
// Main thread only.
class PMKTimeable {
public:
    virtual ~PMKTimeable() = default;
    virtual void invalidate() = 0;
    virtual void activateOnRunLoop() = 0;
};
