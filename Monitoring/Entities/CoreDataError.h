#pragma once

#include "Monitoring/MonitoringExport.h"

#include <stdexcept>

namespace Monitoring {

// A fetch answered objects of another class than the request's.
// Store thread only: the thread that owns the store connection.
class MONITORING_EXPORT CoreDataError : public std::logic_error {
public:
    enum class Code { inconsistentCoreDataFetchRequestResults };

    explicit CoreDataError(Code code)
        : std::logic_error("inconsistentCoreDataFetchRequestResults"), code_(code) {}
    Code code() const { return code_; }
    bool operator==(const CoreDataError& other) const { return code_ == other.code_; }

private:
    Code code_;
};

} // namespace Monitoring
