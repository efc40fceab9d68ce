#pragma once

#include "Watchpanel/Bootstrap/Bootstrapping.h"
#include "Watchpanel/Bootstrap/BootstrappingError.h"

#include <memory>
#include <vector>

namespace Watchpanel {

// The parts of the composition that were set up so far, in order. The parts are shared with the
// composition root, which keeps them for the life of the process. Main thread only.
class Bootstrapped {
public:
    Bootstrapped() = default;
    explicit Bootstrapped(std::vector<std::shared_ptr<Bootstrapping>> components)
        : components_(std::move(components)) {}

    const std::vector<std::shared_ptr<Bootstrapping>>& components() const { return components_; }
    Bootstrapped adding(std::shared_ptr<Bootstrapping> component) const {
        auto components = components_;
        components.push_back(std::move(component));
        return Bootstrapped(std::move(components));
    }

    // The first listed part of the class; throws BootstrappingError with `name` when there is none.
    template <class Component> std::shared_ptr<Component> component(const QString& name) const {
        for (const auto& candidate : components_) {
            if (auto found = std::dynamic_pointer_cast<Component>(candidate)) {
                return found;
            }
        }
        throw BootstrappingError::expectedComponentNotFound(name);
    }

private:
    std::vector<std::shared_ptr<Bootstrapping>> components_;
};

} // namespace Watchpanel
