#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <cstdint>
#include <string>

namespace Ledgerline {

// The text of a plain-text file: a regular file of at most DocumentLimits::plainTextFileBytes that is
// well-formed UTF-8 throughout (a leading byte order mark is dropped). No other encoding is tried.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT PlainTextFile {
public:
    explicit PlainTextFile(QString path) : path_(std::move(path)) {}

    // Throws FileFormatError when the file cannot be read, is too large or is not UTF-8.
    std::string text() const;
    // The number of words of text(), read and counted in pieces; the same failures.
    std::uint64_t wordCount() const;

private:
    QString path_;
};

} // namespace Ledgerline
