#pragma once

#include "Monitoring/Group/GroupID.h"

#include <optional>

namespace Watchpanel {

// Where a newly added file goes: into a group, or none for the top level. Any thread (a value).
using ParentGroup = std::optional<Monitoring::GroupID>;

} // namespace Watchpanel
