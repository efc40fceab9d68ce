#pragma once

#include "Monitoring/File/FileID.h"

#include <QString>
#include <cstdint>

namespace Watchpanel {

// One monitored file as the window shows it: its stored name and current word count. Any thread (a
// value).
struct FileWordCountData {
    Monitoring::FileID fileID;
    QString fileName;
    std::uint64_t wordCount = 0;

    bool operator==(const FileWordCountData&) const = default;
};

} // namespace Watchpanel
