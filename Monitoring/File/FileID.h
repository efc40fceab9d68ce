#pragma once

#include "Monitoring/File/UUIDIdentifier.h"

namespace Monitoring {

struct FileIdentifierKind {
    static constexpr const char* name = "FileID";
};

// The identifier of a monitored file.
// Any thread (a value).
using FileID = UUIDIdentifier<FileIdentifierKind>;

} // namespace Monitoring
