#pragma once

// Marks the entry points that libWatchpanel makes visible to the program; everything else stays hidden.
#define WATCHPANEL_EXPORT __attribute__((visibility("default")))
