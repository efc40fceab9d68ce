#include "Shared/WordCount/WordCount.h"

#include "Shared/WordCount/WordBreakCounter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace Shared {

namespace {

// How an ASCII character takes part in word segmentation. Characters whose rules are not written out
// here (ICU's tailoring of '@', the joining underscore, controls, anything beyond ASCII) send the whole
// space-separated token to ICU.
enum class CharClass : std::uint8_t {
    space,    // separates tokens; never inside a word
    letter,   // A-Z, a-z
    digit,    // 0-9
    midBoth,  // '.' and '\'': join letter to letter and digit to digit
    midDigit, // ',' and ';': join digit to digit
    other,    // punctuation that always stands alone
    unknown,  // let ICU decide
};

constexpr std::array<CharClass, 128> makeClassTable() {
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
    table['_'] = CharClass::unknown;
    table['@'] = CharClass::unknown;
    return table;
}

constexpr std::array<CharClass, 128> classTable = makeClassTable();

template <typename Unit> inline CharClass classOf(Unit unit) {
    const auto code = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(unit));
    return code < 128 ? classTable[code] : CharClass::unknown;
}

inline bool isWordChar(CharClass c) {
    return c == CharClass::letter || c == CharClass::digit;
}

// One pass over the text: space-separated tokens of plain ASCII are counted on the way by the rules
// below; a token holding anything else is handed to ICU whole (neighbouring ones together).
//   letter or digit next to letter or digit: same word
//   letter '.' or '\'' letter, digit '.' '\'' ',' or ';' digit: same word
//   anything else: the word ends
template <typename Unit, typename IcuCount>
std::size_t countText(const Unit* begin, const Unit* end, IcuCount&& icuCount) {
    std::size_t words = 0;
    const Unit* pendingBegin = nullptr; // start of tokens waiting for ICU
    const Unit* pendingEnd = nullptr;
    const Unit* p = begin;
    while (p < end) {
        while (p < end && classOf(*p) == CharClass::space) {
            ++p;
        }
        if (p == end) {
            break;
        }
        const Unit* tokenBegin = p;
        std::size_t tokenWords = 0;
        bool inWord = false;
        CharClass wordClass = CharClass::other; // class of the word's last letter or digit
        CharClass mid = CharClass::other;       // a joining character right after it, if any
        bool plain = true;
        for (; p < end; ++p) {
            const CharClass c = classOf(*p);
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
                while (p < end && classOf(*p) != CharClass::space) {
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

std::size_t wordCount(QStringView text) {
    std::optional<WordBreakCounter> counter;
    auto icuCount = [&](const char16_t* b, const char16_t* e) {
        if (!counter) {
            counter.emplace();
        }
        return counter->count(QStringView(b, e));
    };
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    return countText(begin, begin + text.size(), icuCount);
}

std::size_t wordCountUtf8(std::string_view text) {
    std::optional<WordBreakCounter> counter;
    auto icuCount = [&](const char* b, const char* e) {
        if (!counter) {
            counter.emplace();
        }
        return counter->countUtf8(std::string_view(b, static_cast<std::size_t>(e - b)));
    };
    return countText(text.data(), text.data() + text.size(), icuCount);
}

} // namespace Shared
