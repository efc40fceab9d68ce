#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <cstdint>
#include <string>

namespace Ledgerline {

// A Word document: a zip container whose "word/document.xml" holds the main text.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT DocxFile {
public:
    static const QString mainPartName;

    explicit DocxFile(QString zipFilePath) : zipFilePath_(std::move(zipFilePath)) {}

    // The main text as UTF-8, with paragraphs, tabs and breaks as white space. The main part is parsed
    // as it is inflated. Throws what ZipFile throws, and DocxError when the XML is malformed or declares
    // a document type.
    std::string text() const;

    // The number of words of text(), counted while the main part is parsed, without holding its text.
    std::uint64_t wordCount() const;

    // The text of a main part already in memory (what text() parses).
    static std::string textOfMainPart(std::string_view xml);

private:
    QString zipFilePath_;
};

} // namespace Ledgerline
