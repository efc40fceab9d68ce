#include "Ledgerline/FileFormats/RtfTextExtractor.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/Utf8.h"

#include <array>
#include <charconv>
#include <string>
#include <unicode/ucnv.h>

namespace Ledgerline {

namespace {

bool isLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Destinations whose text is not part of the body.
bool isSkippedDestination(std::string_view word) {
    static constexpr std::array<std::string_view, 22> destinations = {
        "fonttbl", "colortbl",  "stylesheet", "info",    "pict",   "fldinst",   "object",  "objdata",
        "header",  "headerl",   "headerr",    "headerf", "footer", "footerl",   "footerr", "footerf",
        "filetbl", "listtable", "revtbl",     "xe",      "tc",     "nonshppict"};
    for (std::string_view destination : destinations) {
        if (word == destination) {
            return true;
        }
    }
    return false;
}

// Control words that stand for one character or for white space.
std::string_view replacementOf(std::string_view word) {
    struct Entry {
        std::string_view word;
        std::string_view text;
    };
    static constexpr std::array<Entry, 19> entries = {{
        {"par", "\n"},
        {"line", "\n"},
        {"tab", "\t"},
        {"cell", "\t"},
        {"row", "\n"},
        {"page", "\n"},
        {"sect", "\n"},
        {"nestcell", "\t"},
        {"nestrow", "\n"},
        {"emdash", "\xE2\x80\x94"},
        {"endash", "\xE2\x80\x93"},
        {"lquote", "\xE2\x80\x98"},
        {"rquote", "\xE2\x80\x99"},
        {"ldblquote", "\xE2\x80\x9C"},
        {"rdblquote", "\xE2\x80\x9D"},
        {"bullet", "\xE2\x80\xA2"},
        {"emspace", " "},
        {"enspace", " "},
        {"qmspace", " "},
    }};
    for (const Entry& entry : entries) {
        if (word == entry.word) {
            return entry.text;
        }
    }
    return {};
}

constexpr std::size_t longestWord = 32;
constexpr std::size_t longestParameter = 10;

} // namespace

// Bytes of the document's code page, turned into UTF-8 through an ICU converter.
class RtfTextExtractor::CodePage {
public:
    explicit CodePage(int number) {
        UErrorCode status = U_ZERO_ERROR;
        for (const std::string& name : {"windows-" + std::to_string(number), "cp" + std::to_string(number),
                                        "ibm-" + std::to_string(number)}) {
            status = U_ZERO_ERROR;
            converter_ = ucnv_open(name.c_str(), &status);
            if (U_SUCCESS(status) && converter_ != nullptr) {
                return;
            }
            converter_ = nullptr;
        }
    }
    ~CodePage() {
        if (converter_ != nullptr) {
            ucnv_close(converter_);
        }
    }
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // False when no converter knows the code page.
    bool isOpen() const { return converter_ != nullptr; }

    void appendTo(std::string& out, std::string_view bytes) {
        if (converter_ == nullptr) {
            return;
        }
        UErrorCode status = U_ZERO_ERROR;
        std::u16string units(bytes.size() * 2 + 2, u'\0');
        ucnv_resetToUnicode(converter_);
        int32_t length = ucnv_toUChars(converter_, reinterpret_cast<UChar*>(units.data()),
                                       static_cast<int32_t>(units.size()), bytes.data(),
                                       static_cast<int32_t>(bytes.size()), &status);
        if (U_FAILURE(status)) {
            return;
        }
        units.resize(static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < units.size(); ++i) {
            std::uint32_t unit = units[i];
            if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] <= 0xDFFF) {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            }
            appendUtf8CodePoint(out, unit);
        }
    }

private:
    UConverter* converter_ = nullptr;
};

RtfTextExtractor::RtfTextExtractor() {
    useCodePage(1252);
    groups_.push_back(Group{});
}

RtfTextExtractor::~RtfTextExtractor() = default;

std::string RtfTextExtractor::textOf(std::string_view rtf) {
    RtfTextExtractor extractor;
    extractor.feed(rtf);
    return extractor.finish();
}

void RtfTextExtractor::feed(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        unsigned char c = *p;
        switch (state_) {
        case State::text:
            if (c == '\\') {
                state_ = State::escape;
            } else if (c == '{') {
                openGroup();
            } else if (c == '}') {
                closeGroup();
            } else if (c == '\r' || c == '\n') {
                // Line ends in the file are not text.
            } else if (!skipping() && fallbackLeft_ == 0 && c >= 0x20 && c < 0x80 && pendingBytes_.empty()) {
                // The common case: a run of plain text goes over in one piece.
                const auto* run = p;
                while (p < end && *p >= 0x20 && *p < 0x80 && *p != '\\' && *p != '{' && *p != '}') {
                    ++p;
                }
                if (pendingHighSurrogate_ != 0) {
                    pendingHighSurrogate_ = 0;
                    appendCodePoint(0xFFFD);
                }
                text_.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
                checkSize();
                atGroupStart_ = false;
                continue;
            } else {
                textByte(c);
            }
            ++p;
            break;
        case State::escape:
            if (isLetter(c)) {
                word_.assign(1, static_cast<char>(c));
                state_ = State::word;
            } else if (c == '\'') {
                state_ = State::hexFirst;
            } else {
                state_ = State::text;
                controlSymbol(static_cast<char>(c));
            }
            ++p;
            break;
        case State::word:
            if (isLetter(c)) {
                if (word_.size() <= longestWord) {
                    word_.push_back(static_cast<char>(c));
                }
                ++p;
            } else if (isDigit(c) || c == '-') {
                parameterNegative_ = (c == '-');
                parameterDigits_.clear();
                if (c != '-') {
                    parameterDigits_.push_back(static_cast<char>(c));
                }
                state_ = State::parameter;
                ++p;
            } else {
                parameterDigits_.clear();
                parameterNegative_ = false;
                state_ = State::text;
                if (c == ' ') {
                    ++p; // the space ends the control word and is not text
                }
                controlWord();
            }
            break;
        case State::parameter:
            if (isDigit(c)) {
                if (parameterDigits_.size() < longestParameter) {
                    parameterDigits_.push_back(static_cast<char>(c));
                }
                ++p;
            } else {
                state_ = State::text;
                if (c == ' ') {
                    ++p;
                }
                controlWord();
            }
            break;
        case State::hexFirst:
            hexHigh_ = hexValue(c);
            state_ = State::hexSecond;
            ++p;
            break;
        case State::hexSecond: {
            int low = hexValue(c);
            state_ = State::text;
            if (hexHigh_ >= 0 && low >= 0) {
                codePageByte(static_cast<unsigned char>(hexHigh_ * 16 + low));
            }
            ++p;
            break;
        }
        case State::binary: {
            auto available = static_cast<std::uint64_t>(end - p);
            std::uint64_t skip = binaryLeft_ < available ? binaryLeft_ : available;
            p += skip;
            binaryLeft_ -= skip;
            if (binaryLeft_ == 0) {
                state_ = State::text;
            }
            break;
        }
        }
    }
}

std::string RtfTextExtractor::finish() {
    if (state_ == State::word || state_ == State::parameter) {
        state_ = State::text;
        controlWord();
    }
    flushCodePageBytes();
    if (pendingHighSurrogate_ != 0) {
        pendingHighSurrogate_ = 0;
        appendCodePoint(0xFFFD);
    }
    return std::move(text_);
}

void RtfTextExtractor::openGroup() {
    flushCodePageBytes();
    if (groups_.size() > static_cast<std::size_t>(DocumentLimits::richTextGroupDepth)) {
        throw FileFormatError(QStringLiteral("This RTF document is nested too deeply to count."),
                              QStringLiteral("The document's groups are nested more than %1 deep.")
                                  .arg(DocumentLimits::richTextGroupDepth));
    }
    groups_.push_back(groups_.back());
    groups_.back().separates = false;
    fallbackLeft_ = 0;
    atGroupStart_ = true;
}

void RtfTextExtractor::closeGroup() {
    flushCodePageBytes();
    if (groups_.size() > 1) {
        const bool separates = groups_.back().separates;
        groups_.pop_back();
        if (separates && !skipping()) {
            appendUtf8("\n");
        }
    }
    fallbackLeft_ = 0;
    atGroupStart_ = false;
}

void RtfTextExtractor::controlWord() {
    const bool groupStart = atGroupStart_;
    atGroupStart_ = false;
    std::int64_t parameter = 0;
    const bool hasParameter = !parameterDigits_.empty();
    if (hasParameter) {
        std::from_chars(parameterDigits_.data(), parameterDigits_.data() + parameterDigits_.size(),
                        parameter);
        if (parameterNegative_) {
            parameter = -parameter;
        }
    }
    std::string_view word = word_;

    if (word == "bin") {
        flushCodePageBytes();
        binaryLeft_ = parameter > 0 ? static_cast<std::uint64_t>(parameter) : 0;
        if (binaryLeft_ > 0) {
            state_ = State::binary;
        }
        return;
    }
    // Hidden text is turned on and off in text that is itself shown or hidden.
    if (!groups_.back().skipped && (word == "v" || word == "plain")) {
        flushCodePageBytes();
        groups_.back().hidden = word == "v" && (!hasParameter || parameter != 0);
        return;
    }
    if (skipping()) {
        return;
    }
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;
        return;
    }
    if (groupStart && word == "footnote") {
        appendUtf8("\n");
        groups_.back().separates = true;
        return;
    }
    if (groupStart && isSkippedDestination(word)) {
        flushCodePageBytes();
        groups_.back().skipped = true;
        return;
    }
    if (word == "u" && hasParameter) {
        flushCodePageBytes();
        auto unit = static_cast<std::uint32_t>(parameter < 0 ? parameter + 65536 : parameter) & 0xFFFF;
        const std::uint32_t high = pendingHighSurrogate_;
        pendingHighSurrogate_ = 0;
        if (high != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
            appendCodePoint(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        } else {
            if (high != 0) {
                appendCodePoint(0xFFFD);
            }
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                pendingHighSurrogate_ = static_cast<std::uint16_t>(unit);
            } else {
                appendCodePoint(unit); // a lone low surrogate becomes U+FFFD
            }
        }
        fallbackLeft_ = groups_.back().fallbackLength;
        return;
    }
    if (word == "uc") {
        groups_.back().fallbackLength =
            hasParameter && parameter >= 0 && parameter < 16 ? static_cast<int>(parameter) : 1;
        return;
    }
    if (word == "ansicpg" && hasParameter) {
        useCodePage(parameter > 0 && parameter < 100000 ? static_cast<int>(parameter) : 1252);
        return;
    }
    if (word == "mac" || word == "pc" || word == "pca") {
        useCodePage(word == "mac" ? 10000 : word == "pc" ? 437 : 850);
        return;
    }
    std::string_view replacement = replacementOf(word);
    if (!replacement.empty()) {
        appendUtf8(replacement);
    }
}

void RtfTextExtractor::controlSymbol(char symbol) {
    const bool groupStart = atGroupStart_;
    atGroupStart_ = false;
    if (skipping()) {
        return;
    }
    if (symbol == '*') {
        if (groupStart) {
            flushCodePageBytes();
            groups_.back().skipped = true;
        }
        return;
    }
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        appendUtf8(std::string_view(&symbol, 1));
        break;
    case '~':
        appendUtf8("\xC2\xA0");
        break;
    case '_':
        appendUtf8("\xE2\x80\x91");
        break;
    case '\n':
    case '\r':
        appendUtf8("\n");
        break;
    case '\t':
        appendUtf8("\t");
        break;
    default:
        // "\-" (optional hyphen), "\:" and unknown symbols give nothing.
        break;
    }
}

void RtfTextExtractor::useCodePage(int number) {
    flushCodePageBytes();
    // Opening a converter is costly (an unknown name is looked for on disk): each number is tried once
    // however often a document names it, and every unknown one shares the default code page, the first.
    auto [entry, added] = codePageByNumber_.try_emplace(number, nullptr);
    if (added) {
        auto codePage = std::make_unique<CodePage>(number);
        if (codePage->isOpen() || codePages_.empty()) {
            entry->second = codePage.get();
            codePages_.push_back(std::move(codePage));
        } else {
            entry->second = codePages_.front().get();
        }
    }
    codePage_ = entry->second;
}

bool RtfTextExtractor::dropsCharacter() {
    atGroupStart_ = false;
    if (skipping()) {
        return true;
    }
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;
        return true;
    }
    return false;
}

void RtfTextExtractor::textByte(unsigned char byte) {
    if (byte >= 0x80) {
        codePageByte(byte);
        return;
    }
    if (dropsCharacter()) {
        return;
    }
    if (byte == '\t') {
        appendUtf8("\t");
    } else if (byte >= 0x20) {
        char c = static_cast<char>(byte);
        appendUtf8(std::string_view(&c, 1));
    }
}

void RtfTextExtractor::codePageByte(unsigned char byte) {
    if (dropsCharacter()) {
        return;
    }
    if (pendingHighSurrogate_ != 0) {
        pendingHighSurrogate_ = 0;
        appendCodePoint(0xFFFD);
    }
    pendingBytes_.push_back(static_cast<char>(byte));
    if (pendingBytes_.size() >= 4096) {
        flushCodePageBytes();
    }
}

void RtfTextExtractor::flushCodePageBytes() {
    if (pendingBytes_.empty()) {
        return;
    }
    codePage_->appendTo(text_, pendingBytes_);
    pendingBytes_.clear();
    checkSize();
}

void RtfTextExtractor::appendUtf8(std::string_view utf8) {
    flushCodePageBytes();
    if (pendingHighSurrogate_ != 0) {
        pendingHighSurrogate_ = 0;
        appendUtf8CodePoint(text_, 0xFFFD);
    }
    text_.append(utf8);
    checkSize();
}

void RtfTextExtractor::appendCodePoint(std::uint32_t codePoint) {
    flushCodePageBytes();
    appendUtf8CodePoint(text_, codePoint);
    checkSize();
}

void RtfTextExtractor::checkSize() const {
    if (text_.size() > DocumentLimits::extractedTextBytes) {
        throw FileFormatError(QStringLiteral("This document holds more text than Penmark counts."),
                              QStringLiteral("The document holds more than %1 MiB of text.")
                                  .arg(DocumentLimits::extractedTextBytes >> 20));
    }
}

} // namespace Ledgerline
