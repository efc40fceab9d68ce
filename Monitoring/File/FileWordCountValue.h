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
    // Undetermined because the file could not be read: the reason is one plain sentence for the writer,
    // without the path; the detail, for the log, says exactly what went wrong. Neither holds the file's
    // text.
    static FileWordCountValue unreadable(const QString& reason, const QString& detail = {}) {
        return FileWordCountValue(std::nullopt, reason, detail);
    }

    bool hasValue() const { return count_.has_value(); }
    // The count, or 0 when undetermined.
    std::uint64_t displayValue() const { return count_.value_or(0); }
    const std::optional<std::uint64_t>& count() const { return count_; }
    // Why the file could not be read; empty for a count and for an undetermined count without a reason.
    const QString& unreadableReason() const { return unreadableReason_; }
    const QString& unreadableDetail() const { return unreadableDetail_; }

    // Equal when both give the same count or both are undetermined: the reason is not compared.
    bool operator==(const FileWordCountValue& other) const { return count_ == other.count_; }

private:
    FileWordCountValue(std::optional<std::uint64_t> count, QString reason, QString detail = {})
        : count_(count), unreadableReason_(std::move(reason)), unreadableDetail_(std::move(detail)) {}
    std::optional<std::uint64_t> count_;
    QString unreadableReason_;
    QString unreadableDetail_;
};

} // namespace Monitoring
