#pragma once

#include "Monitoring/MonitoringExport.h"

#include <cstdint>
#include <optional>

namespace Monitoring {

// The outcome of counting one file: a word count, or undetermined when the file gave no count.
// An undetermined count is shown as 0; it is never mistaken for a counted 0 (see hasValue()).
// Any thread (a value).
class MONITORING_EXPORT FileWordCountValue {
public:
    static FileWordCountValue value(std::uint64_t count) { return FileWordCountValue(count); }
    static FileWordCountValue undetermined() { return FileWordCountValue(std::nullopt); }

    bool hasValue() const { return count_.has_value(); }
    // The count, or 0 when undetermined.
    std::uint64_t displayValue() const { return count_.value_or(0); }
    const std::optional<std::uint64_t>& count() const { return count_; }

    bool operator==(const FileWordCountValue&) const = default;

private:
    explicit FileWordCountValue(std::optional<std::uint64_t> count) : count_(count) {}
    std::optional<std::uint64_t> count_;
};

} // namespace Monitoring
