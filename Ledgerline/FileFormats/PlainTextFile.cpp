#include "Ledgerline/FileFormats/PlainTextFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/Utf8.h"

namespace Ledgerline {

std::string PlainTextFile::text() const {
    RegularFile file(path_);
    std::string contents = file.readAll(DocumentLimits::plainTextFileBytes);
    if (auto offset = firstInvalidUtf8Offset(contents)) {
        throw FileFormatError(
            QStringLiteral("The file '%1' is not valid UTF-8 text (at byte %2).").arg(path_).arg(*offset));
    }
    if (contents.starts_with("\xEF\xBB\xBF")) {
        contents.erase(0, 3);
    }
    return contents;
}

} // namespace Ledgerline
