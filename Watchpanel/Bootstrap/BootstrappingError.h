#pragma once

#include <QString>
#include <stdexcept>

namespace Watchpanel {

// A part of the composition needed another part that was not set up before it. Any thread (a value).
class BootstrappingError : public std::runtime_error {
public:
    static BootstrappingError expectedComponentNotFound(const QString& componentName) {
        return BootstrappingError(componentName);
    }
    const QString& componentName() const { return componentName_; }

private:
    explicit BootstrappingError(const QString& componentName)
        : std::runtime_error("expectedComponentNotFound(" + componentName.toStdString() + ")"),
          componentName_(componentName) {}

    QString componentName_;
};

} // namespace Watchpanel
