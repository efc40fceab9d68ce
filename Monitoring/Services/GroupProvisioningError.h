#pragma once

#include "Monitoring/Group/GroupRepositoryError.h"

namespace Monitoring {

// A group could not be created; carries the repository's reason.
// Any thread (a value).
class MONITORING_EXPORT GroupProvisioningError : public std::runtime_error {
public:
    static GroupProvisioningError couldNotAddGroup(const GroupRepositoryError& error) {
        return GroupProvisioningError(error);
    }
    const GroupRepositoryError& error() const { return error_; }

private:
    explicit GroupProvisioningError(const GroupRepositoryError& error)
        : std::runtime_error("couldNotAddGroup"), error_(error) {}
    GroupRepositoryError error_;
};

} // namespace Monitoring
