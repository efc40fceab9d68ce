#pragma once

#include "Monitoring/File/FileWordCountValue.h"

#include <functional>

namespace Monitoring {

class LocalURL;

// Reads one existing, non-folder file and answers its word count. Keeps nothing between calls and may
// run on any thread.
using WordCountStrategy = std::function<FileWordCountValue(const LocalURL&)>;

} // namespace Monitoring
