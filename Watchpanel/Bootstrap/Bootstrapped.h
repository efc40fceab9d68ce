#pragma once

#include "Watchpanel/Bootstrap/Bootstrapping.h"
#include "Watchpanel/Bootstrap/BootstrappingError.h"

#include <vector>

namespace Watchpanel {

// The parts of the composition that were set up so far, in order. It only lists them: the composition
// root owns the parts and keeps them for the life of the process. Main thread only.
class Bootstrapped {
public:
    Bootstrapped() = default;
    explicit Bootstrapped(std::vector<Bootstrapping*> components) : components_(std::move(components)) {}

    const std::vector<Bootstrapping*>& components() const { return components_; }
    Bootstrapped adding(Bootstrapping& component) const {
        auto components = components_;
        components.push_back(&component);
        return Bootstrapped(std::move(components));
    }

    // The first listed part of the class (never null); throws BootstrappingError with `name` when there
    // is none.
    template <class Component> Component* component(const QString& name) const {
        for (Bootstrapping* candidate : components_) {
            if (auto* found = dynamic_cast<Component*>(candidate)) {
                return found;
            }
        }
        throw BootstrappingError::expectedComponentNotFound(name);
    }

private:
    std::vector<Bootstrapping*> components_;
};

} // namespace Watchpanel
