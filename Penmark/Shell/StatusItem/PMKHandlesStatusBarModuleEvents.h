#pragma once

// Hears the clicks on the status item. Main thread only.
class PMKHandlesStatusBarModuleEvents {
public:
    virtual ~PMKHandlesStatusBarModuleEvents() = default;
    virtual void statusBarItemClicked() = 0;
    // A right click, or a click with Control or Alt held.
    virtual void statusBarItemClickedAlternatively() = 0;
};
