#include "Ledgerline/FileFormats/PlainTextFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordCountStream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unicode/ucsdet.h>
#include <unicode/unistr.h>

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

// ICU's detector rates its best guess from 0 to 100. Measured with ICU 72: random bytes rate 10 (as
// UTF-16), a short word with one foreign byte ("caf\xE9") 15, while prose rates 60 to 65 in Latin-1, 52
// in Windows-1251 and 100 in Shift-JIS. A wrong guess would store a count of garbage as if it were
// true, so a guess below 50 leaves the file unreadable instead.
constexpr std::int32_t confidentDetection = 50;
// The detector reads this much of the file; more changes no guess and costs time.
constexpr std::size_t detectionSampleBytes = std::size_t{64} * 1024;

// The text of a file that is not UTF-8, decoded from the encoding ICU recognises with confidence;
// FileFormatError (saying where the UTF-8 broke) when none is recognised.
std::string decodedLegacyText(const std::string& contents, const QString& path, std::uint64_t offset) {
    const auto notUtf8 = [&](const QString& why) {
        return FileFormatError(QStringLiteral("The file '%1' is not valid UTF-8 text (at byte %2) and %3.")
                                   .arg(path)
                                   .arg(offset)
                                   .arg(why));
    };
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), ucsdet_close);
    const auto sample = static_cast<std::int32_t>(std::min(contents.size(), detectionSampleBytes));
    ucsdet_setText(detector.get(), contents.data(), sample, &status);
    const UCharsetMatch* match = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || match == nullptr) {
        throw notUtf8(QStringLiteral("its encoding could not be recognised"));
    }
    const std::int32_t confidence = ucsdet_getConfidence(match, &status);
    const char* name = ucsdet_getName(match, &status);
    if (U_FAILURE(status) || name == nullptr || confidence < confidentDetection ||
        std::strcmp(name, "UTF-8") == 0) {
        throw notUtf8(QStringLiteral("its encoding could not be recognised with confidence"));
    }
    const icu::UnicodeString text(contents.data(), static_cast<std::int32_t>(contents.size()), name);
    if (text.isBogus()) {
        throw notUtf8(QStringLiteral("it could not be decoded as %1").arg(QString::fromLatin1(name)));
    }
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

} // namespace

std::string PlainTextFile::text() const {
    RegularFile file(path_);
    std::string contents = file.readAll(DocumentLimits::plainTextFileBytes);
    if (auto offset = firstInvalidUtf8Offset(contents)) {
        return decodedLegacyText(contents, path_, *offset);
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
            // Not UTF-8: the whole file is read again and decoded from the encoding it is in.
            Shared::WordCountStream decoded;
            decoded.append(text());
            return decoded.finish();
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
