#pragma once

#include "Analytics/Export/CSVConverter.h"

#include <optional>
#include <variant>

namespace Analytics {

// Keeps the window's latest scores and writes them as a CSV file. Main thread only.
class Exporter {
public:
    struct NothingToExport {};
    struct Written {};
    struct Failed {
        QString reason;
    };
    using Result = std::variant<NothingToExport, Written, Failed>;

    explicit Exporter(CSVConverter csvConverter) : csvConverter_(std::move(csvConverter)) {}

    void receive(const std::optional<RangedAppScores>& scores) { cachedRangedAppScores_ = scores; }
    bool hasScores() const { return cachedRangedAppScores_.has_value(); }

    // The cached scores as UTF-8 lines joined by "\n" (none after the last), written atomically: a failed
    // write leaves any file at the path as it was. The file is the user's alone (0600). A symbolic link at
    // the path is replaced by the file, never written through. Without scores, or
    // for a range whose days cannot be worked out, nothing is written.
    [[nodiscard]] Result exportTo(const QString& path) const;
    // The file's bytes for the cached scores; nothing when there is nothing to export.
    std::optional<QByteArray> csvData() const;

private:
    CSVConverter csvConverter_;
    std::optional<RangedAppScores> cachedRangedAppScores_;
};

} // namespace Analytics
