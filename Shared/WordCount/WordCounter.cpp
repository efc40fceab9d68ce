#include "Shared/WordCount/WordCounter.h"

#include <array>
#include <cstdint>

namespace Shared {

namespace {

// How a character takes part in word segmentation.
enum class CharClass : std::uint8_t {
    space,    // separates stretches; never inside a word
    letter,   // joins letters and digits on either side
    digit,    // likewise
    midBoth,  // '.', '\'', U+2019 and kin: join letter to letter and digit to digit
    midDigit, // ',' ';' and kin: join digit to digit
    other,    // punctuation and symbols that always stand alone
    unknown,  // let ICU decide
};

constexpr std::array<CharClass, 128> makeAsciiTable() {
    std::array<CharClass, 128> table{};
    for (auto& entry : table) {
        entry = CharClass::unknown;
    }
    for (int c = 0x21; c < 0x7f; ++c) {
        table[c] = CharClass::other;
    }
    for (int c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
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
    // ICU counts a lone '@' as a word and joins words across it; '_' joins letters and digits.
    table['_'] = CharClass::unknown;
    table['@'] = CharClass::unknown;
    return table;
}

constexpr std::array<CharClass, 128> asciiTable = makeAsciiTable();

inline bool isWordChar(CharClass c) {
    return c == CharClass::letter || c == CharClass::digit;
}

// Reads one character of UTF-8 and steps over it.
inline CharClass nextClass(const char*& p, const char*) {
    const auto byte = static_cast<unsigned char>(*p++);
    return byte < 0x80 ? asciiTable[byte] : CharClass::unknown;
}

// Reads one character of UTF-16 and steps over it.
inline CharClass nextClass(const char16_t*& p, const char16_t*) {
    const char16_t unit = *p++;
    return unit < 0x80 ? asciiTable[unit] : CharClass::unknown;
}

template <typename Unit> inline bool isAsciiSpace(Unit unit) {
    const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
    return code < 0x80 && asciiTable[code] == CharClass::space;
}

// One pass over the text: space-separated stretches that hold only characters of known classes are
// counted on the way by the rules below; a stretch holding anything else is handed to ICU whole
// (neighbouring ones together). Words never run across a space, so the pieces count as the whole.
//   letter or digit next to letter or digit: same word
//   letter midBoth letter, digit midBoth or midDigit digit: same word
//   anything else: the word ends
template <typename Unit, typename IcuCount>
std::size_t countText(const Unit* begin, const Unit* end, IcuCount&& icuCount) {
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
            const CharClass c = nextClass(p, end);
            if (c == CharClass::space) {
                break;
            }
            if (isWordChar(c)) {
                if (!inWord) {
                    ++tokenWords;
                    inWord = true;
                } else if (mid != CharClass::other &&
                           !(c == wordClass && (mid == CharClass::midBoth || c == CharClass::digit))) {
                    ++tokenWords; // the joining character did not join: a new word starts
                }
                wordClass = c;
                mid = CharClass::other;
            } else if ((c == CharClass::midBoth || c == CharClass::midDigit) && inWord &&
                       mid == CharClass::other) {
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
    auto isStart = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    };
    // A character that always stands alone, followed by one that never joins what precedes it.
    for (std::size_t i = limit; i > limit / 2; --i) {
        const auto before = static_cast<unsigned char>(text[i - 1]);
        const auto after = static_cast<unsigned char>(text[i]);
        if (before < 0x80 && after < 0x80 && asciiTable[before] == CharClass::other &&
            asciiTable[after] != CharClass::unknown) {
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
