#pragma once

#include "Monitoring/MonitoringExport.h"

#include <stdexcept>

namespace Monitoring {

// Why a file monitor could not be stored.
// Any thread (a value).
class MONITORING_EXPORT MonitorRepositoryError : public std::runtime_error {
public:
    enum class Code { monitorAlreadyExists, urlNotValidLocalURL, couldNotCreateBookmark };

    explicit MonitorRepositoryError(Code code) : std::runtime_error(describe(code)), code_(code) {}
    Code code() const { return code_; }
    bool operator==(const MonitorRepositoryError& other) const { return code_ == other.code_; }

private:
    static const char* describe(Code code) {
        switch (code) {
        case Code::monitorAlreadyExists:
            return "monitorAlreadyExists";
        case Code::urlNotValidLocalURL:
            return "urlNotValidLocalURL";
        case Code::couldNotCreateBookmark:
            return "couldNotCreateBookmark";
        }
        return "MonitorRepositoryError";
    }
    Code code_;
};

} // namespace Monitoring
