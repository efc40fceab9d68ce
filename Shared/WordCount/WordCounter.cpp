#include "Shared/WordCount/WordCounter.h"

#include "Shared/WordCount/Utf8Sequence.h"

#include <array>
#include <cstdint>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace Shared {

namespace {

// How a character takes part in word segmentation.
enum class CharClass : std::uint8_t {
    space,     // separates stretches; never inside a word
    letter,    // joins letters and digits on either side
    digit,     // likewise
    midBoth,   // '.', '\'', U+2019 and kin: join letter to letter and digit to digit
    midDigit,  // ',' ';' and kin: join digit to digit
    midLetter, // U+00B7 and kin: join letter to letter
    extend,    // combining marks and format characters: belong to what precedes them
    other,     // punctuation and symbols that always stand alone
    unknown,   // let ICU decide
};

constexpr std::array<CharClass, 128> makeAsciiTable() {
    std::array<CharClass, 128> table{};
    for (auto& entry : table) {
        entry = CharClass::unknown;
    }
    for (int c = 0x21; c < 0x7f; ++c) {
        table[c] = CharClass::other;
    }
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        table[c] = CharClass::space;
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        table[c] = CharClass::letter;
        table[c - 'a' + 'A'] = CharClass::letter;
    }
    for (int c = '0'; c <= '9'; ++c) {
        table[c] = CharClass::digit;
    }
    table['.'] = CharClass::midBoth;
    table['\''] = CharClass::midBoth;
    table[','] = CharClass::midDigit;
    table[';'] = CharClass::midDigit;
    // '@' is ICU's: before ICU 76 a lone one is a word and it joins words; '_' joins letters and digits.
    table['_'] = CharClass::unknown;
    table['@'] = CharClass::unknown;
    return table;
}

constexpr std::array<CharClass, 128> asciiTable = makeAsciiTable();

// The class of a character beyond ASCII, from its Unicode properties as ICU's rules use them. What the
// rules treat apart (dictionary scripts, Hebrew, kana, flags, joiners, connectors) is left to ICU.
CharClass classify(UChar32 c) {
    if (u_getIntPropertyValue(c, UCHAR_LINE_BREAK) == U_LB_COMPLEX_CONTEXT ||
        u_hasBinaryProperty(c, UCHAR_IDEOGRAPHIC)) {
        return CharClass::unknown;
    }
    UErrorCode status = U_ZERO_ERROR;
    switch (uscript_getScript(c, &status)) {
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_HANGUL:
    case USCRIPT_BOPOMOFO:
        return CharClass::unknown;
    default:
        break;
    }
    switch (u_getIntPropertyValue(c, UCHAR_WORD_BREAK)) {
    case U_WB_ALETTER:
        return CharClass::letter;
    case U_WB_NUMERIC:
        return CharClass::digit;
    case U_WB_MIDNUMLET:
    case U_WB_SINGLE_QUOTE:
        return CharClass::midBoth;
    case U_WB_MIDNUM:
        return CharClass::midDigit;
    case U_WB_MIDLETTER:
        // ICU leaves the colons out: they separate words.
        return c == 0xFE55 || c == 0xFF1A ? CharClass::other : CharClass::midLetter;
    case U_WB_EXTEND:
    case U_WB_FORMAT:
        return CharClass::extend;
    case U_WB_WSEGSPACE:
    case U_WB_CR:
    case U_WB_LF:
    case U_WB_NEWLINE:
        return CharClass::space;
    case U_WB_OTHER:
        return u_hasBinaryProperty(c, UCHAR_ALPHABETIC) ? CharClass::unknown : CharClass::other;
    default:
        return CharClass::unknown;
    }
}

using BmpTable = std::array<CharClass, 0x10000>;

// Made once, on first use.
const BmpTable& bmpTable() {
    static const BmpTable table = [] {
        BmpTable t{};
        for (UChar32 c = 0; c < 0x10000; ++c) {
            t[c] = c < 0x80 ? asciiTable[c] : (c >= 0xD800 && c <= 0xDFFF) ? CharClass::unknown : classify(c);
        }
        return t;
    }();
    return table;
}

inline bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

inline bool isWordChar(CharClass c) {
    return c == CharClass::letter || c == CharClass::digit;
}

// Reads one character of UTF-8 and steps over it; an ill-formed sequence is unknown.
inline CharClass nextClass(const char*& p, const char* end, const BmpTable& bmp) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const unsigned char lead = u[0];
    if (lead < 0x80) {
        ++p;
        return asciiTable[lead];
    }
    switch (Utf8Sequence::length(u, static_cast<std::size_t>(end - p))) {
    case 2:
        p += 2;
        return bmp[((lead & 0x1Fu) << 6) | (u[1] & 0x3Fu)];
    case 3:
        p += 3;
        return bmp[((lead & 0x0Fu) << 12) | ((u[1] & 0x3Fu) << 6) | (u[2] & 0x3Fu)];
    case 4:
        p += 4;
        return classify(static_cast<UChar32>(((lead & 0x07u) << 18) | ((u[1] & 0x3Fu) << 12) |
                                             ((u[2] & 0x3Fu) << 6) | (u[3] & 0x3Fu)));
    default:
        ++p;
        return CharClass::unknown;
    }
}

// Reads one character of UTF-16 and steps over it; a lone surrogate is unknown.
inline CharClass nextClass(const char16_t*& p, const char16_t* end, const BmpTable& bmp) {
    const char16_t unit = *p++;
    if (unit < 0xD800 || unit > 0xDFFF) {
        return bmp[unit];
    }
    if (unit <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
        const UChar32 c = 0x10000 + ((static_cast<UChar32>(unit) - 0xD800) << 10) + (*p - 0xDC00);
        ++p;
        return classify(c);
    }
    return CharClass::unknown;
}

inline bool isMid(CharClass c) {
    return c == CharClass::midBoth || c == CharClass::midDigit || c == CharClass::midLetter;
}

// Whether `mid` between a word ending in `before` and the character `after` keeps them one word.
inline bool joins(CharClass before, CharClass mid, CharClass after) {
    if (before != after) {
        return false;
    }
    return mid == CharClass::midBoth ||
           (mid == CharClass::midDigit ? after == CharClass::digit : after == CharClass::letter);
}

template <typename Unit> inline bool isAsciiWordChar(Unit unit) {
    const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
    return code < 0x80 && isWordChar(asciiTable[code]);
}

template <typename Unit> inline bool isAsciiSpace(Unit unit) {
    const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
    return code < 0x80 && asciiTable[code] == CharClass::space;
}

// One pass over the text: space-separated stretches that hold only characters of known classes are
// counted on the way by the rules below; a stretch holding anything else is handed to ICU whole
// (neighbouring ones together). Words never run across a space, so the pieces count as the whole.
//   letter or digit next to letter or digit: same word
//   letter midBoth or midLetter letter, digit midBoth or midDigit digit: same word
//   extend: as if it were not there (a mark after a space or punctuation starts no word)
//   anything else: the word ends
template <typename Unit, typename IcuCount>
std::size_t countText(const Unit* begin, const Unit* end, IcuCount&& icuCount) {
    const BmpTable& bmp = bmpTable();
    std::size_t words = 0;
    const Unit* pendingBegin = nullptr; // start of stretches waiting for ICU
    const Unit* pendingEnd = nullptr;
    const Unit* p = begin;
    while (p < end) {
        const Unit* tokenBegin = p;
        std::size_t tokenWords = 0;
        bool inWord = false;
        CharClass wordClass = CharClass::other; // class of the word's last letter or digit
        CharClass mid = CharClass::other;       // a joining character right after it, if any
        bool plain = true;
        while (p < end) {
            const CharClass c = nextClass(p, end, bmp);
            if (c == CharClass::space) {
                break;
            }
            if (c == CharClass::extend) {
                continue;
            }
            if (isWordChar(c)) {
                if (!inWord) {
                    ++tokenWords;
                    inWord = true;
                } else if (mid != CharClass::other && !joins(wordClass, mid, c)) {
                    ++tokenWords; // the joining character did not join: a new word starts
                }
                wordClass = c;
                mid = CharClass::other;
                // The rest of the word's ASCII letters and digits, which all join it.
                while (p < end && isAsciiWordChar(*p)) {
                    wordClass = asciiTable[static_cast<unsigned char>(*p)];
                    ++p;
                }
            } else if (isMid(c) && inWord && mid == CharClass::other) {
                mid = c;
            } else if (c == CharClass::unknown) {
                plain = false;
                while (p < end && !isAsciiSpace(*p)) {
                    ++p;
                }
                break;
            } else {
                inWord = false;
                mid = CharClass::other;
            }
        }
        if (plain) {
            if (pendingBegin) {
                words += icuCount(pendingBegin, pendingEnd);
                pendingBegin = nullptr;
            }
            words += tokenWords;
        } else {
            if (!pendingBegin) {
                pendingBegin = tokenBegin;
            }
            pendingEnd = p;
        }
    }
    if (pendingBegin) {
        words += icuCount(pendingBegin, pendingEnd);
    }
    return words;
}

} // namespace

WordBreakCounter& WordCounter::icu() {
    if (!icu_) {
        icu_.emplace();
    }
    return *icu_;
}

std::size_t WordCounter::count(QStringView text) {
    auto icuCount = [&](const char16_t* b, const char16_t* e) {
        return icu().count(QStringView(b, e));
    };
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    return countText(begin, begin + text.size(), icuCount);
}

std::size_t WordCounter::countUtf8(std::string_view text) {
    auto icuCount = [&](const char* b, const char* e) {
        return icu().countUtf8(std::string_view(b, static_cast<std::size_t>(e - b)));
    };
    return countText(text.data(), text.data() + text.size(), icuCount);
}

std::size_t WordCounter::cutPosition(std::string_view text, std::size_t limit) const {
    const BmpTable& bmp = bmpTable();
    auto isStart = [&](std::size_t i) {
        return !isContinuation(static_cast<unsigned char>(text[i]));
    };
    auto classAt = [&](std::size_t i) {
        const char* p = text.data() + i;
        return nextClass(p, text.data() + text.size(), bmp);
    };
    // After a character that always stands alone, before one that never belongs to what precedes it.
    for (std::size_t i = limit; i > limit / 2; --i) {
        if (!isStart(i)) {
            continue;
        }
        const auto last = static_cast<unsigned char>(text[i - 1]);
        CharClass previous;
        if (last < 0x80) {
            previous = asciiTable[last];
        } else {
            std::size_t before = i - 1;
            while (before > 0 && !isStart(before) && i - before < 4) {
                --before;
            }
            previous = classAt(before);
        }
        if (previous != CharClass::other && previous != CharClass::space) {
            continue;
        }
        const CharClass current = classAt(i);
        if (current != CharClass::extend && current != CharClass::unknown) {
            return i;
        }
    }
    // No such place: cut before the character running across the limit (ill-formed text anywhere).
    std::size_t i = limit;
    while (i > limit - 3 && !isStart(i)) {
        --i;
    }
    return isStart(i) ? i : limit;
}

} // namespace Shared
