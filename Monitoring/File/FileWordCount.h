#pragma once

#include "Monitoring/File/FileWordCountValue.h"

namespace Monitoring {

// A file's word count as stored and shown: a count, or undetermined (shown as 0).
// Any thread (a value).
class MONITORING_EXPORT FileWordCount {
public:
    FileWordCount() : value_(FileWordCountValue::undetermined()) {}
    explicit FileWordCount(std::uint64_t value) : value_(FileWordCountValue::value(value)) {}
    explicit FileWordCount(FileWordCountValue value) : value_(value) {}

    const FileWordCountValue& value() const { return value_; }
    std::uint64_t displayWordCount() const { return value_.displayValue(); }
    bool operator==(const FileWordCount&) const = default;

private:
    FileWordCountValue value_;
};

} // namespace Monitoring
