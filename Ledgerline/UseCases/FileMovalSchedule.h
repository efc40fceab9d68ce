#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/Group/GroupID.h"

#include <unordered_map>

namespace Ledgerline {

// The group each newly added file is to be moved into once its add has been stored.
// Main thread only (the moval service's schedule).
struct FileMovalSchedule {
    std::unordered_map<Monitoring::FileID, Monitoring::GroupID> scheduledMoving;
};

} // namespace Ledgerline
