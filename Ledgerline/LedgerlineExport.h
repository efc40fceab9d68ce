#pragma once

// Marks the classes and functions that libLedgerline makes visible to the programs and libraries using it.
// Holds no code, so no thread.
#define LEDGERLINE_EXPORT __attribute__((visibility("default")))
