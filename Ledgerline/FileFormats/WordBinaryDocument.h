#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <string>

namespace Ledgerline {

class RegularFile;

// The main text of a Word 97 (and later binary) document: the characters of the piece table from the
// document's start to the end of its main text, with paragraph, cell and line ends and tabs as white
// space and field instructions left out. Footnotes, headers, comments and text boxes are not included.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT WordBinaryDocument {
public:
    explicit WordBinaryDocument(RegularFile& file) : file_(file) {}

    // The text as UTF-8. Throws FileFormatError for an encrypted, older or damaged document.
    std::string text() const;

    // The text of the two streams already in memory.
    static std::string textOf(const std::string& wordDocument, const std::string& table0,
                              const std::string& table1);

private:
    RegularFile& file_;
};

} // namespace Ledgerline
