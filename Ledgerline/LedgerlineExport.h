#pragma once

// Marks the classes and functions that libLedgerline makes visible to the programs and libraries using it.
#define LEDGERLINE_EXPORT __attribute__((visibility("default")))
