#include "Ledgerline/FileFormats/PlainTextFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordCountStream.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unicode/uchar.h>
#include <unicode/ucsdet.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>
#include <vector>

namespace Ledgerline {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The writer's sentence for a text whose encoding is not known with confidence.
QString unknownCharacters() {
    return QStringLiteral("Penmark can't tell which characters this text file uses.");
}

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
// Ukrainian, which ICU knows no letters of, rates 16 to 36 in Windows-1251 and KOI8-U (read as KOI8-R),
// Czech in cp1250 27 to 33 with cp1252 close behind. A wrong guess would store a count of garbage as if it
// were true, so a guess is taken from 64 bytes on, when it is near certain, or names a single-byte
// encoding with a rating of 50 or with a clear lead over the encodings of other scripts (its close ones
// rate alike by nature), or, rated 15 with a lead of 10, when its text is sure; and only when the text it
// decodes to is text. Over real prose in 21 encodings, 100 B to whole pages, no chunk is given a wrong
// count; of random samples of 64 bytes to 64 KiB, none passes.
constexpr std::int32_t certainDetection = 80;
constexpr std::int32_t likelyDetection = 50;
constexpr std::int32_t leadingDetection = 35;
constexpr std::int32_t clearLead = 20;
constexpr std::int32_t weakDetection = 15;
constexpr std::int32_t weakLead = 10;
constexpr std::size_t fewestDetectionBytes = 64;
// The detector reads this much of the file; more changes no guess and costs time.
constexpr std::size_t detectionSampleBytes = std::size_t{64} * 1024;

// The single-byte encodings of prose that the lead may name (EBCDIC ones are guessed from random bytes).
bool isSingleByteEncoding(std::string_view name) {
    return name.starts_with("ISO-8859-") || name.starts_with("windows-125") || name.starts_with("KOI8-") ||
           name == "IBM866";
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

// How a decoded text reads: its characters outside ASCII, and those among them that no prose in the
// language holds: a control other than white space, a replacement character, a lone surrogate, a
// private-use or an unassigned code point, a box-drawing, block or geometric sign, an arrow or a
// mathematical operator (the signs of the upper half of KOI8-R and the DOS code pages), "¤" and "¦"; and,
// decoded from a single-byte encoding, a letter of another script than most of its letters (the upper
// half of a single-byte encoding holds the letters of one script).
struct Soundness {
    std::size_t beyondAscii = 0;
    std::size_t foreign = 0;
    // Of the foreign ones, signs between letters: prose holds a few ("2×3", "»Wort«und"), a text read
    // in the wrong one of close encodings many.
    std::size_t signsInWords = 0;
    // Letters (of any script) and the white space between them, in a text from a single-byte encoding.
    std::size_t letters = 0;
    std::size_t spaces = 0;

    // At most one in twenty (and one more) of the characters beyond ASCII are foreign: random bytes
    // decoded from the encoding guessed for them fail this. Prose in a single-byte encoding is words
    // between spaces: high bytes read as one unbroken run of letters are not (prose words average 5 to 8
    // letters; a run of more than 20 on average is no text).
    bool isText() const { return foreign <= 1 + beyondAscii / 20 && letters <= 20 * (spaces + 1); }
    // The same for a guess ICU rates low: hardly a foreign character.
    bool isSureText() const { return isText() && foreign <= beyondAscii / 100; }
    // How badly the text reads, for the choice between close encodings: a sign no prose holds, a
    // control or a letter of another script weighs four times a sign between letters.
    std::size_t oddness() const { return 4 * (foreign - signsInWords) + signsInWords; }
};

bool isSignNoProseHolds(UChar32 c) {
    return (c >= 0x2190 && c <= 0x25FF) || (c >= 0x2320 && c <= 0x2321) || c == 0x00A4 || c == 0x00A6;
}

// Signs that prose writes inside words: apostrophes, the middle dot, hyphens, the soft hyphen.
bool joinsWords(UChar32 c) {
    return c == 0x2019 || c == 0x2018 || c == 0x02BC || c == 0x00B7 || c == 0x2010 || c == 0x2011 ||
           c == 0x00AD;
}

Soundness soundnessOf(const icu::UnicodeString& text, bool singleByte) {
    Soundness soundness;
    std::map<UScriptCode, std::size_t> letters;
    // A sign beyond ASCII between two letters ("mo¿e": Polish "ż" read as Latin-1) splits a word that
    // the text holds whole.
    bool afterLetter = false;
    bool signAfterLetter = false;
    for (std::int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const auto type = static_cast<UCharCategory>(u_charType(c));
        const bool control = type == U_CONTROL_CHAR && (c < 0x09 || c > 0x0D);
        const bool letter = u_isalpha(c) != 0;
        if (singleByte) {
            soundness.letters += letter ? 1 : 0;
            soundness.spaces += u_isUWhiteSpace(c) ? 1 : 0;
            if (letter && signAfterLetter) {
                ++soundness.foreign;
                ++soundness.signsInWords;
            }
            signAfterLetter = afterLetter && c >= 0x80 && !letter && !u_isdigit(c) && !joinsWords(c) &&
                              (U_GET_GC_MASK(c) & (U_GC_P_MASK | U_GC_S_MASK | U_GC_NO_MASK)) != 0;
            afterLetter = letter;
        }
        if (c < 0x80) {
            soundness.foreign += control ? 1 : 0;
            continue;
        }
        ++soundness.beyondAscii;
        if (control || c == 0xFFFD || type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR ||
            type == U_SURROGATE || isSignNoProseHolds(c)) {
            ++soundness.foreign;
        } else if (singleByte && letter) {
            UErrorCode status = U_ZERO_ERROR;
            ++letters[uscript_getScript(c, &status)];
        }
    }
    std::size_t mostOfOneScript = 0;
    std::size_t allLetters = 0;
    for (const auto& [script, count] : letters) {
        allLetters += count;
        mostOfOneScript = std::max(mostOfOneScript, count);
    }
    soundness.foreign += allLetters - mostOfOneScript;
    return soundness;
}

// Encodings of one script that differ in a few letters and signs: ICU's detector, which knows some of
// them only, rates them alike, and the text read from each tells which it is (Ukrainian "і" is a letter
// in KOI8-U and a box-drawing sign in KOI8-R; Czech "š" a letter in cp1250 and a control in ISO-8859-2;
// Polish "ż" a letter in cp1250 and "¿" in the middle of a word in cp1252).
const std::vector<std::string_view>* closeEncodingsOf(std::string_view name) {
    static const std::vector<std::vector<std::string_view>> families = {
        {"windows-1251", "KOI8-R", "KOI8-U", "ISO-8859-5", "IBM866"},
        {"ISO-8859-1", "windows-1252", "windows-1250", "ISO-8859-2", "windows-1254", "ISO-8859-9"},
        {"windows-1253", "ISO-8859-7"},
        {"windows-1255", "ISO-8859-8", "ISO-8859-8-I"},
        {"windows-1256", "ISO-8859-6"}};
    for (const auto& family : families) {
        if (std::find(family.begin(), family.end(), name) != family.end()) {
            return &family;
        }
    }
    return nullptr;
}

struct Detection {
    std::string name;
    std::int32_t confidence = 0;
};

// ICU's guesses for the sample, best first.
std::vector<Detection> detectionsOf(const std::string& sample) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), ucsdet_close);
    ucsdet_setText(detector.get(), sample.data(), static_cast<std::int32_t>(sample.size()), &status);
    std::int32_t matchCount = 0;
    const UCharsetMatch** matches = ucsdet_detectAll(detector.get(), &matchCount, &status);
    std::vector<Detection> detections;
    for (std::int32_t i = 0; U_SUCCESS(status) && matches != nullptr && i < matchCount; ++i) {
        const char* name = ucsdet_getName(matches[i], &status);
        const std::int32_t confidence = ucsdet_getConfidence(matches[i], &status);
        if (U_SUCCESS(status) && name != nullptr) {
            detections.push_back({name, confidence});
        }
    }
    return detections;
}

// The encoding and the text decoded from it, for a file that is not UTF-8; none when no encoding is
// recognised with confidence or what it decodes to is not text.
struct Decoded {
    std::string encoding;
    icu::UnicodeString text;
};

std::optional<Decoded> decodedFromDetection(const std::string& contents, const std::string& sample,
                                            QString& why) {
    const std::vector<Detection> detections = detectionsOf(sample);
    if (detections.empty()) {
        why = QStringLiteral("its encoding could not be recognised");
        return std::nullopt;
    }
    const Detection& best = detections.front();
    const auto* family = closeEncodingsOf(best.name);
    const auto isClose = [&](std::string_view name) {
        return name == best.name ||
               (family != nullptr && std::find(family->begin(), family->end(), name) != family->end());
    };
    // The lead is taken over the encodings of other scripts: a close one rates alike by nature.
    std::int32_t runnerUp = 0;
    for (const auto& other : detections) {
        if (!isClose(other.name)) {
            runnerUp = std::max(runnerUp, other.confidence);
        }
    }
    const bool singleByte = isSingleByteEncoding(best.name);
    const bool leads =
        singleByte && (best.confidence >= likelyDetection ||
                       (best.confidence >= leadingDetection && best.confidence - runnerUp >= clearLead));
    // ICU knows the letters of a few languages per script (Russian for Cyrillic): Ukrainian rates 16 to
    // 36, with every other script 10 or more below. Such a guess is taken when its text is sure.
    const bool weaklyLeads =
        singleByte && !leads && best.confidence >= weakDetection && best.confidence - runnerUp >= weakLead;
    // A seven-bit encoding (ISO-2022) cannot be what made bytes that are not UTF-8.
    if ((best.confidence < certainDetection && !leads && !weaklyLeads) || best.name == "UTF-8" ||
        std::string_view(best.name).starts_with("ISO-2022")) {
        why = QStringLiteral("its encoding could not be recognised with confidence");
        return std::nullopt;
    }
    // The guess and its close encodings, ICU's order first: the one whose text reads best is taken.
    std::vector<std::string> candidates{best.name};
    if (family != nullptr) {
        for (const auto& other : detections) {
            if (isClose(other.name) &&
                std::find(candidates.begin(), candidates.end(), other.name) == candidates.end()) {
                candidates.push_back(other.name);
            }
        }
        for (const auto name : *family) {
            if (std::find(candidates.begin(), candidates.end(), name) == candidates.end()) {
                candidates.emplace_back(name);
            }
        }
    }
    std::optional<Decoded> chosen;
    Soundness chosenSoundness;
    for (const auto& name : candidates) {
        icu::UnicodeString text(contents.data(), static_cast<std::int32_t>(contents.size()), name.c_str());
        if (text.isBogus()) {
            continue;
        }
        const Soundness soundness = soundnessOf(text, singleByte);
        // ICU's guess first; another only when its text reads clearly better.
        if (!chosen || soundness.oddness() + 1 < chosenSoundness.oddness()) {
            chosen = Decoded{name, std::move(text)};
            chosenSoundness = soundness;
        }
    }
    if (!chosen || !(weaklyLeads ? chosenSoundness.isSureText() : chosenSoundness.isText())) {
        why = QStringLiteral("it could not be decoded as %1").arg(QString::fromStdString(best.name));
        return std::nullopt;
    }
    return chosen;
}

// The text of a file that is not UTF-8, decoded from the encoding ICU recognises with confidence;
// FileFormatError (saying where the UTF-8 broke) when none is recognised.
std::string decodedLegacyText(const std::string& contents, const QString& path, std::uint64_t offset) {
    const auto notUtf8 = [&](const QString& why) {
        return FileFormatError(unknownCharacters(),
                               QStringLiteral("The file '%1' is not valid UTF-8 text (at byte %2) and %3.")
                                   .arg(path)
                                   .arg(offset)
                                   .arg(why));
    };
    if (contents.size() < fewestDetectionBytes) {
        throw notUtf8(QStringLiteral("its encoding could not be recognised with confidence"));
    }
    QString why;
    const auto decoded = decodedFromDetection(contents, detectionSample(contents, offset), why);
    if (!decoded) {
        throw notUtf8(why);
    }
    std::string utf8;
    decoded->text.toUTF8String(utf8);
    return utf8;
}

// A UTF-8 text into which lines in a legacy encoding were pasted (a paragraph from an older document):
// its lines that hold no well-formed character of several bytes and bytes that are not UTF-8 are
// decoded from the single-byte encoding recognised in them, the others are read as UTF-8 (a stray byte
// there as U+FFFD). None when the text shows no UTF-8 of its own, or the pasted lines no single-byte
// encoding with confidence: then the whole is judged at once.
std::optional<std::string> decodedMixedText(std::string_view contents) {
    enum class Kind { utf8, strayBytes, legacy };
    std::vector<std::pair<std::string_view, Kind>> lines;
    std::size_t utf8Characters = 0;
    std::string legacyLines;
    for (std::size_t start = 0; start < contents.size();) {
        const std::size_t end = std::min(contents.find('\n', start), contents.size());
        const std::string_view line = contents.substr(start, end - start + (end < contents.size() ? 1 : 0));
        const Utf8Census census = utf8Census(line);
        Kind kind = Kind::utf8;
        if (census.invalidSequences == 0) {
            utf8Characters += census.multiByteCharacters;
        } else if (census.multiByteCharacters > 0) {
            kind = Kind::strayBytes;
        } else {
            kind = Kind::legacy;
            legacyLines.append(line);
        }
        lines.emplace_back(line, kind);
        start = end + 1;
    }
    constexpr std::size_t fewestUtf8Characters = 2;
    if (utf8Characters < fewestUtf8Characters || legacyLines.size() < fewestDetectionBytes) {
        return std::nullopt;
    }
    QString why;
    const auto decoded = decodedFromDetection(legacyLines, legacyLines.substr(0, detectionSampleBytes), why);
    if (!decoded || !isSingleByteEncoding(decoded->encoding)) {
        return std::nullopt;
    }
    std::string text;
    text.reserve(contents.size() + legacyLines.size());
    for (const auto& [line, kind] : lines) {
        switch (kind) {
        case Kind::utf8:
            text.append(line);
            break;
        case Kind::strayBytes:
            text.append(replacingInvalidUtf8(line));
            break;
        case Kind::legacy:
            icu::UnicodeString(line.data(), static_cast<std::int32_t>(line.size()), decoded->encoding.c_str())
                .toUTF8String(text);
            break;
        }
    }
    return text;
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
    if (text.isBogus() || !soundnessOf(text, false).isText()) {
        throw FileFormatError(unknownCharacters(), QStringLiteral("The file '%1' could not be decoded as %2.")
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
    // A byte order mark names UTF-16 however short the text.
    if (contents.starts_with("\xFF\xFE") && !contents.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
        return decodedUtf16(contents, "UTF-16LE", path_);
    }
    if (contents.starts_with("\xFE\xFF")) {
        return decodedUtf16(contents, "UTF-16BE", path_);
    }
    switch (nulBytesOf(contents)) {
    case NulBytes::utf16LittleEndian:
        return decodedUtf16(contents, "UTF-16LE", path_);
    case NulBytes::utf16BigEndian:
        return decodedUtf16(contents, "UTF-16BE", path_);
    case NulBytes::scattered:
        throw FileFormatError(
            QStringLiteral("This file holds binary data, not text."),
            QStringLiteral("The file '%1' holds binary data (NUL bytes), not text.").arg(path_));
    case NulBytes::few:
        break;
    }
    if (auto offset = firstInvalidUtf8Offset(contents)) {
        if (auto mixed = decodedMixedText(contents)) {
            return std::move(*mixed);
        }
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
        throw FileFormatError(QStringLiteral("This text file is too large to count."),
                              QStringLiteral("Could not read '%1': it is larger than %2 MiB")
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
                QStringLiteral("This text file changed while it was read."),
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
