#pragma once

namespace Watchpanel {

class Bootstrapped;

// One part of the module's composition, set up once at launch after the parts listed before it.
// Main thread only.
class Bootstrapping {
public:
    virtual ~Bootstrapping() = default;
    // Throws BootstrappingError when a part it needs was not set up before it.
    virtual void bootstrap(const Bootstrapped& bootstrapped) = 0;
};

} // namespace Watchpanel
