#include "Ledgerline/FileFormats/PlainTextFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordCountStream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unicode/uchar.h>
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

// ICU's detector rates its guesses from 0 to 100. Measured with ICU 72 on prose of 0.2 to 1 KB: Russian
// in Windows-1251, KOI8-R or ISO-8859-5 rates 42 to 44 with the best other encoding at 17 or less, Polish
// in cp1250 or ISO-8859-2 47 to 53 against 21, Greek 51 to 59 against 29, French and German in Latin-1 73
// to 89 against 37, Japanese, Chinese and Korean 96 to 100. Random bytes rate up to 98 in samples of a
// few bytes, and in longer ones up to 50 as a single-byte encoding and 64 as GB18030, Big5 or Shift-JIS.
// A wrong guess would store a count of garbage as if it were true, so a guess is taken from 64 bytes on,
// when it is near certain, or names a single-byte encoding with a rating of 50 (Latin-1 beside Latin-2,
// which read the same words) or with a clear lead over every other encoding, and when the text it
// decodes to is text: of 8,000 random samples of 64 bytes to 64 KiB, none passed.
constexpr std::int32_t certainDetection = 80;
constexpr std::int32_t likelyDetection = 50;
constexpr std::int32_t leadingDetection = 35;
constexpr std::int32_t clearLead = 20;
constexpr std::size_t fewestDetectionBytes = 64;
// The detector reads this much of the file; more changes no guess and costs time.
constexpr std::size_t detectionSampleBytes = std::size_t{64} * 1024;

// The single-byte encodings of prose that the lead may name (EBCDIC ones are guessed from random bytes).
bool isSingleByteEncoding(std::string_view name) {
    return name.starts_with("ISO-8859-") || name.starts_with("windows-125") || name == "KOI8-R";
}

// What the detector reads: the lines that hold bytes beyond ASCII, so that a text whose first pages are
// plain ASCII is judged by the bytes whose encoding is in question; when those lines are too short to
// judge, the part of the contents around the first byte that is not UTF-8.
std::string detectionSample(std::string_view contents, std::size_t firstInvalid) {
    std::string lines;
    for (std::size_t start = 0; start < contents.size() && lines.size() < detectionSampleBytes;) {
        const std::size_t end = std::min(contents.find('\n', start), contents.size());
        const std::string_view line = contents.substr(start, end - start + (end < contents.size() ? 1 : 0));
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            lines.append(line.substr(0, detectionSampleBytes - lines.size()));
        }
        start = end + 1;
    }
    if (lines.size() >= fewestDetectionBytes) {
        return lines;
    }
    const std::size_t start = std::min(firstInvalid - std::min(firstInvalid, detectionSampleBytes / 2),
                                       contents.size() - std::min(contents.size(), detectionSampleBytes));
    return std::string(contents.substr(start, detectionSampleBytes));
}

// Whether a decoded text reads as text: of its characters outside ASCII, at most one in twenty (and one
// more) is a character no text holds: a control other than white space, a replacement character, a lone
// surrogate, a private-use or an unassigned code point. Random bytes decoded from the encoding guessed
// for them fail this.
bool isText(const icu::UnicodeString& text) {
    std::size_t beyondAscii = 0;
    std::size_t foreign = 0;
    for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        beyondAscii += c >= 0x80 ? 1 : 0;
        const auto type = static_cast<UCharCategory>(u_charType(c));
        const bool control = type == U_CONTROL_CHAR && (c < 0x09 || c > 0x0D);
        foreign += (control || c == 0xFFFD || type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR ||
                    type == U_SURROGATE)
                       ? 1
                       : 0;
    }
    return foreign <= 1 + beyondAscii / 20;
}

// The text of a file that is not UTF-8, decoded from the encoding ICU recognises with confidence;
// FileFormatError (saying where the UTF-8 broke) when none is recognised.
std::string decodedLegacyText(const std::string& contents, const QString& path, std::uint64_t offset) {
    const auto notUtf8 = [&](const QString& why) {
        return FileFormatError(QStringLiteral("The file '%1' is not valid UTF-8 text (at byte %2) and %3.")
                                   .arg(path)
                                   .arg(offset)
                                   .arg(why));
    };
    if (contents.size() < fewestDetectionBytes) {
        throw notUtf8(QStringLiteral("its encoding could not be recognised with confidence"));
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), ucsdet_close);
    const std::string sample = detectionSample(contents, offset);
    ucsdet_setText(detector.get(), sample.data(), static_cast<std::int32_t>(sample.size()), &status);
    std::int32_t matchCount = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &matchCount, &status);
    if (U_FAILURE(status) || matches == nullptr || matchCount == 0) {
        throw notUtf8(QStringLiteral("its encoding could not be recognised"));
    }
    const std::int32_t confidence = ucsdet_getConfidence(matches[0], &status);
    const char* found = ucsdet_getName(matches[0], &status);
    if (U_FAILURE(status) || found == nullptr) {
        throw notUtf8(QStringLiteral("its encoding could not be recognised"));
    }
    const std::string_view name(found);
    std::int32_t runnerUp = 0;
    for (std::int32_t i = 1; i < matchCount; ++i) {
        const char* other = ucsdet_getName(matches[i], &status);
        if (U_SUCCESS(status) && other != nullptr && name != other) {
            runnerUp = std::max(runnerUp, ucsdet_getConfidence(matches[i], &status));
        }
    }
    const bool leads = isSingleByteEncoding(name) &&
                       (confidence >= likelyDetection ||
                        (confidence >= leadingDetection && confidence - runnerUp >= clearLead));
    // A seven-bit encoding (ISO-2022) cannot be what made bytes that are not UTF-8.
    if (U_FAILURE(status) || (confidence < certainDetection && !leads) || name == "UTF-8" ||
        name.starts_with("ISO-2022")) {
        throw notUtf8(QStringLiteral("its encoding could not be recognised with confidence"));
    }
    const icu::UnicodeString text(contents.data(), static_cast<std::int32_t>(contents.size()), found);
    if (text.isBogus() || !isText(text)) {
        throw notUtf8(QStringLiteral("it could not be decoded as %1").arg(QString::fromLatin1(found)));
    }
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

// UTF-16 without a byte order mark is also well-formed UTF-8 when its characters lie below U+0080 in
// one byte: the NUL bytes of its spaces and Latin letters would be taken as separators, each letter as a
// word. Its NUL bytes betray it: many, and all at odd offsets (little-endian) or all at even ones.
enum class NulBytes { few, utf16LittleEndian, utf16BigEndian, scattered };

NulBytes nulBytesOf(std::string_view contents) {
    const std::string_view sample = contents.substr(0, detectionSampleBytes);
    std::size_t even = 0;
    std::size_t odd = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
        even += sample[i] == '\0' ? 1 : 0;
        odd += sample[i + 1] == '\0' ? 1 : 0;
    }
    // Spaces alone make about a sixth of a text's characters.
    const std::size_t pairs = sample.size() / 2;
    if ((even + odd) * 16 < pairs || sample.size() < fewestDetectionBytes) {
        return NulBytes::few;
    }
    if (even * 10 <= odd) {
        return NulBytes::utf16LittleEndian;
    }
    if (odd * 10 <= even) {
        return NulBytes::utf16BigEndian;
    }
    return NulBytes::scattered;
}

std::string decodedUtf16(const std::string& contents, const char* encoding, const QString& path) {
    const icu::UnicodeString text(contents.data(), static_cast<std::int32_t>(contents.size()), encoding);
    if (text.isBogus() || !isText(text)) {
        throw FileFormatError(QStringLiteral("The file '%1' could not be decoded as %2.")
                                  .arg(path, QString::fromLatin1(encoding)));
    }
    std::string utf8;
    text.toUTF8String(utf8);
    if (std::string_view(utf8).starts_with(byteOrderMark)) {
        utf8.erase(0, byteOrderMark.size());
    }
    return utf8;
}

// A text that is UTF-8 but for a few stray bytes (a paste from elsewhere, a damaged sector) is read as
// UTF-8, each stray run as U+FFFD. Texts in legacy encodings form a well-formed character of several
// bytes only by chance: measured on prose, at most one for every three faults (Japanese in Shift-JIS or
// EUC-JP), none in Latin-1, cp1250 or Windows-1251.
bool isMostlyUtf8(std::string_view contents) {
    const Utf8Census census = utf8Census(contents);
    return census.multiByteCharacters >= 4 * census.invalidSequences;
}

} // namespace

std::string PlainTextFile::text() const {
    RegularFile file(path_);
    std::string contents = file.readAll(DocumentLimits::plainTextFileBytes);
    switch (nulBytesOf(contents)) {
    case NulBytes::utf16LittleEndian:
        return decodedUtf16(contents, "UTF-16LE", path_);
    case NulBytes::utf16BigEndian:
        return decodedUtf16(contents, "UTF-16BE", path_);
    case NulBytes::scattered:
        throw FileFormatError(
            QStringLiteral("The file '%1' holds binary data (NUL bytes), not text.").arg(path_));
    case NulBytes::few:
        break;
    }
    if (auto offset = firstInvalidUtf8Offset(contents)) {
        if (!isMostlyUtf8(contents)) {
            return decodedLegacyText(contents, path_, *offset);
        }
        contents = replacingInvalidUtf8(contents);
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
        // UTF-16 shows in its first bytes.
        if (first && nulBytesOf(piece) != NulBytes::few) {
            Shared::WordCountStream decoded;
            decoded.append(text());
            return decoded.finish();
        }
        first = false;
        const std::size_t complete = got == 0 ? piece.size() : completeUtf8Prefix(piece);
        if (auto offset = firstInvalidUtf8Offset(piece.substr(0, complete))) {
            // Not UTF-8 throughout: the whole file is read again, as UTF-8 with its stray bytes replaced or
            // decoded from the encoding it is in.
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
