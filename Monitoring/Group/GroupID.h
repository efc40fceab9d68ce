#pragma once

#include "Monitoring/File/UUIDIdentifier.h"

namespace Monitoring {

struct GroupIdentifierKind {
    static constexpr const char* name = "GroupID";
};

// The identifier of a group of monitored files.
// Any thread (a value).
using GroupID = UUIDIdentifier<GroupIdentifierKind>;

} // namespace Monitoring
