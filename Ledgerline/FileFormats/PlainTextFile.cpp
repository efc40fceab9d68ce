#include "Ledgerline/FileFormats/PlainTextFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordCountStream.h"

#include <cstring>

namespace Ledgerline {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The length of the text without a multi-byte character cut off at its end.
std::size_t completeUtf8Prefix(std::string_view text) {
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

[[noreturn]] void notUtf8(const QString& path, std::uint64_t offset) {
    throw FileFormatError(
        QStringLiteral("The file '%1' is not valid UTF-8 text (at byte %2).").arg(path).arg(offset));
}

} // namespace

std::string PlainTextFile::text() const {
    RegularFile file(path_);
    std::string contents = file.readAll(DocumentLimits::plainTextFileBytes);
    if (auto offset = firstInvalidUtf8Offset(contents)) {
        notUtf8(path_, *offset);
    }
    if (contents.starts_with(byteOrderMark)) {
        contents.erase(0, byteOrderMark.size());
    }
    return contents;
}

std::uint64_t PlainTextFile::wordCount() const {
    RegularFile file(path_);
    if (file.size() > DocumentLimits::plainTextFileBytes) {
        throw FileFormatError(QStringLiteral("Could not read '%1': it is larger than %2 MiB")
                                  .arg(path_)
                                  .arg(DocumentLimits::plainTextFileBytes >> 20));
    }
    // The file is read in pieces; a character cut by a piece's end is checked with the next piece. The
    // counting stream holds back at most the unfinished word, so memory stays bounded.
    constexpr std::size_t pieceBytes = std::size_t{1} << 20;
    std::string buffer(pieceBytes + 4, '\0');
    std::size_t carried = 0;    // bytes of a cut character at the start of the buffer
    std::uint64_t consumed = 0; // bytes of the file before the buffer
    Shared::WordCountStream words;
    bool first = true;
    for (;;) {
        const std::size_t got = file.read(buffer.data() + carried, pieceBytes);
        std::string_view piece(buffer.data(), carried + got);
        if (consumed + piece.size() > DocumentLimits::plainTextFileBytes) {
            throw FileFormatError(
                QStringLiteral("Could not read '%1': it grew while it was read").arg(path_));
        }
        if (first && piece.starts_with(byteOrderMark)) {
            piece.remove_prefix(byteOrderMark.size());
            consumed += byteOrderMark.size();
        }
        first = false;
        const std::size_t complete = got == 0 ? piece.size() : completeUtf8Prefix(piece);
        if (auto offset = firstInvalidUtf8Offset(piece.substr(0, complete))) {
            notUtf8(path_, consumed + *offset);
        }
        words.append(piece.substr(0, complete));
        if (got == 0) {
            return words.finish();
        }
        carried = piece.size() - complete;
        std::memmove(buffer.data(), piece.data() + complete, carried);
        consumed += complete;
    }
}

} // namespace Ledgerline
