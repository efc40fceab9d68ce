#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/WordCountStrategy.h"

#include <QStringList>

namespace Ledgerline {

// The default plain-text extensions: "txt", "md", "text", "mmd", "markdown", in this order.
// Any thread: each is made once (a thread-safe static) and never changes.
LEDGERLINE_EXPORT const QStringList& TextFilePathExtensions();

// The library's word-count strategies, made once on first use. Each reads the file at the location's
// current path; a location that no longer gives a path is undetermined like an unreadable file.
LEDGERLINE_EXPORT const Monitoring::WordCountStrategy& txtFileWordCountStrategy();
LEDGERLINE_EXPORT const Monitoring::WordCountStrategy& rtfFileWordCountStrategy();
LEDGERLINE_EXPORT const Monitoring::WordCountStrategy& docxFileWordCountStrategy();

} // namespace Ledgerline
