#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace Monitoring {

// The outcome of counting one file: a word count, or undetermined when the file gave no count. An
// undetermined count may say why the file could not be read (damaged, too large, nested too deep...).
// An undetermined count is shown as 0; it is never mistaken for a counted 0 (see hasValue()).
// Any thread (a value).
class MONITORING_EXPORT FileWordCountValue {
public:
    static FileWordCountValue value(std::uint64_t count) { return FileWordCountValue(count, {}); }
    static FileWordCountValue undetermined() { return FileWordCountValue(std::nullopt, {}); }
    // Undetermined because the file could not be read; the reason names the file and the fault, never
    // the file's text.
    static FileWordCountValue unreadable(const QString& reason) {
        return FileWordCountValue(std::nullopt, reason);
    }

    bool hasValue() const { return count_.has_value(); }
    // The count, or 0 when undetermined.
    std::uint64_t displayValue() const { return count_.value_or(0); }
    const std::optional<std::uint64_t>& count() const { return count_; }
    // Why the file could not be read; empty for a count and for an undetermined count without a reason.
    const QString& unreadableReason() const { return unreadableReason_; }

    // Equal when both give the same count or both are undetermined: the reason is not compared.
    bool operator==(const FileWordCountValue& other) const { return count_ == other.count_; }

private:
    FileWordCountValue(std::optional<std::uint64_t> count, QString reason)
        : count_(count), unreadableReason_(std::move(reason)) {}
    std::optional<std::uint64_t> count_;
    QString unreadableReason_;
};

} // namespace Monitoring
