#pragma once

// Marks the entry points that libWatchpanel makes visible to the program; everything else stays hidden.
// (A macro: no thread of its own; the entry points say theirs in Watchpanel.h.)
#define WATCHPANEL_EXPORT __attribute__((visibility("default")))
