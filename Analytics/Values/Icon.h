#pragma once

#include "Platform/IconFile/IconImage.h"

namespace Analytics {

// An application's picture. The images are implicitly shared, so copies are cheap. Main thread only.
struct Icon {
    IconImage image;
};

} // namespace Analytics
