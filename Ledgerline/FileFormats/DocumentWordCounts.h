#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/FileWordCountValue.h"

#include <QString>

namespace Ledgerline {

// The word counts behind the library's word-count strategies, by file path. None lets an error escape:
// a file that cannot be read (damaged, foreign-encoded, too large, nested too deep) is unreadable, with
// its reason. That is the user's file, no program fault: nothing is reported or logged here; the
// document window marks the file and the refresh logs it once.
// Any thread: the strategies call them on the store thread, the command-line tool on its own.

// A plain-text file (strict UTF-8).
LEDGERLINE_EXPORT Monitoring::FileWordCountValue plainTextFileWordCount(const QString& path);
// A rich-text file: RTF, or a Word 97 document, told apart by their contents.
LEDGERLINE_EXPORT Monitoring::FileWordCountValue richTextFileWordCount(const QString& path);
// A Word document (zip container with "word/document.xml").
LEDGERLINE_EXPORT Monitoring::FileWordCountValue docxFileWordCount(const QString& path);

} // namespace Ledgerline
