#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <string>

namespace Ledgerline {

// The text of a rich document, whatever its extension says: RTF, a Word 97 document (compound file), or
// a Word document (zip container) that was given a rich-text name, or, named .doc, plain text. Other
// contents are refused.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT RichTextFile {
public:
    explicit RichTextFile(QString path) : path_(std::move(path)) {}

    // The text as UTF-8; throws when the file cannot be read or its contents are of no known kind.
    std::string text() const;

private:
    QString path_;
};

} // namespace Ledgerline
