#pragma once

#include "Monitoring/MonitoringExport.h"

#include <stdexcept>

namespace Monitoring {

// Why the file store refused a change.
// Any thread (a value).
class MONITORING_EXPORT FileStoreError : public std::runtime_error {
public:
    enum class Code { fileNotFound, fileAlreadyExists };

    explicit FileStoreError(Code code) : std::runtime_error(describe(code)), code_(code) {}
    Code code() const { return code_; }
    bool operator==(const FileStoreError& other) const { return code_ == other.code_; }

private:
    static const char* describe(Code code) {
        switch (code) {
        case Code::fileNotFound:
            return "fileNotFound";
        case Code::fileAlreadyExists:
            return "fileAlreadyExists";
        }
        return "FileStoreError";
    }
    Code code_;
};

} // namespace Monitoring
