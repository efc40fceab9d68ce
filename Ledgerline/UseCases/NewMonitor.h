#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/LocalURL.h"

namespace Ledgerline {

// A file the user picked, with the new identifier it is to be monitored under.
// Any thread (a value).
class NewMonitor {
public:
    NewMonitor(Monitoring::LocalURL url, Monitoring::FileID fileID)
        : fileID_(std::move(fileID)), fileURL_(std::move(url)) {}

    const Monitoring::FileID& fileID() const { return fileID_; }
    const Monitoring::LocalURL& fileURL() const { return fileURL_; }

private:
    Monitoring::FileID fileID_;
    Monitoring::LocalURL fileURL_;
};

} // namespace Ledgerline
