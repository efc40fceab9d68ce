#pragma once

// Marks the classes and functions that libMonitoring makes visible to the programs and libraries using it.
#define MONITORING_EXPORT __attribute__((visibility("default")))
