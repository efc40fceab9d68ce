#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <cstdint>
#include <string>

namespace Ledgerline {

// The text of a plain-text file: a regular file of at most DocumentLimits::plainTextFileBytes, in UTF-8
// (a leading byte order mark is dropped) or in a legacy encoding that ICU's charset detection recognises
// with confidence (Latin-1, Windows-1251, Shift-JIS...), decoded to UTF-8.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT PlainTextFile {
public:
    explicit PlainTextFile(QString path) : path_(std::move(path)) {}

    // Throws FileFormatError when the file cannot be read, is too large, or is not UTF-8 and its encoding
    // is not recognised with confidence.
    std::string text() const;
    // The number of words of text(), read and counted in pieces; the same failures.
    std::uint64_t wordCount() const;

private:
    QString path_;
};

} // namespace Ledgerline
