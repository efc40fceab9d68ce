#include "Ledgerline/FileFormats/PlainTextFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordCount.h"

namespace Ledgerline {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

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
    // Pieces are cut after their last ASCII white space: a word never spans a cut, and no UTF-8 sequence
    // holds an ASCII byte, so each piece is checked and counted on its own.
    constexpr std::size_t pieceBytes = std::size_t{1} << 20;
    std::string pending;
    std::uint64_t consumed = 0; // bytes of the file before `pending`
    std::uint64_t words = 0;
    bool first = true;
    auto countPiece = [&](std::size_t length) {
        std::string_view piece(pending.data(), length);
        if (auto offset = firstInvalidUtf8Offset(piece)) {
            notUtf8(path_, consumed + *offset);
        }
        words += Shared::wordCountUtf8(piece);
        pending.erase(0, length);
        consumed += length;
    };
    for (;;) {
        const std::size_t kept = pending.size();
        pending.resize(kept + pieceBytes);
        const std::size_t got = file.read(pending.data() + kept, pieceBytes);
        pending.resize(kept + got);
        if (consumed + pending.size() > DocumentLimits::plainTextFileBytes) {
            throw FileFormatError(
                QStringLiteral("Could not read '%1': it grew while it was read").arg(path_));
        }
        if (first && pending.starts_with(byteOrderMark)) {
            pending.erase(0, byteOrderMark.size());
            consumed += byteOrderMark.size();
        }
        first = first && pending.size() < byteOrderMark.size() && got > 0;
        if (got == 0) {
            countPiece(pending.size());
            return words;
        }
        std::size_t cut = pending.find_last_of(" \t\n\r\v\f");
        if (cut != std::string::npos) {
            countPiece(cut + 1);
        }
    }
}

} // namespace Ledgerline
