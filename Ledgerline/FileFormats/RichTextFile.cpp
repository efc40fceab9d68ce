#include "Ledgerline/FileFormats/RichTextFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/DocxFile.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/PlainTextFile.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/RtfTextExtractor.h"
#include "Ledgerline/FileFormats/WordBinaryDocument.h"

#include <string_view>
#include <vector>

namespace Ledgerline {

namespace {

constexpr std::string_view rtfSignature = "{\\rtf";
constexpr std::string_view compoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::string_view zipSignature = "PK\x03\x04";

std::string richText(RegularFile& file, std::string_view start) {
    if (file.size() > DocumentLimits::richTextFileBytes) {
        throw FileFormatError(QStringLiteral("This document is too large to count."),
                              QStringLiteral("The file '%1' is larger than %2 MiB.")
                                  .arg(file.path())
                                  .arg(DocumentLimits::richTextFileBytes >> 20));
    }
    RtfTextExtractor extractor;
    extractor.feed(start);
    std::vector<char> buffer(DocumentLimits::mebibyte);
    std::uint64_t total = start.size();
    while (std::size_t got = file.read(buffer.data(), buffer.size())) {
        total += got;
        if (total > DocumentLimits::richTextFileBytes) {
            throw FileFormatError(QStringLiteral("This document changed while it was read."),
                                  QStringLiteral("The file '%1' grew while it was read.").arg(file.path()));
        }
        extractor.feed(std::string_view(buffer.data(), got));
    }
    return extractor.finish();
}

} // namespace

std::string RichTextFile::text() const {
    RegularFile file(path_);
    char head[8] = {};
    std::size_t got = file.read(head, sizeof head);
    std::string_view start(head, got);
    if (start.starts_with(rtfSignature)) {
        return richText(file, start);
    }
    if (start.starts_with(compoundFileSignature)) {
        return WordBinaryDocument(file).text();
    }
    if (start.starts_with(zipSignature)) {
        return DocxFile(path_).text();
    }
    // Word processors read a plain-text file named .doc as the text it is.
    if (path_.endsWith(QStringLiteral(".doc"), Qt::CaseInsensitive)) {
        return PlainTextFile(path_).text();
    }
    throw FileFormatError(QStringLiteral("This file is neither RTF nor a Word document."),
                          QStringLiteral("The file '%1' is neither RTF nor a Word document.").arg(path_));
}

} // namespace Ledgerline
