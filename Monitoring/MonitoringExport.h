#pragma once

// Marks the classes and functions that libMonitoring makes visible to the programs and libraries using it.
// Holds no code, so no thread.
#define MONITORING_EXPORT __attribute__((visibility("default")))
