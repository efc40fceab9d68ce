#include "Shared/WordCount/WordCount.h"

#include "Shared/WordCount/WordBreakCounter.h"

#include <array>
#include <cstdint>
#include <optional>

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
    table['_'] = CharClass::unknown;
    table['@'] = CharClass::unknown;
    return table;
}

constexpr std::array<CharClass, 128> classTable = makeClassTable();

template <typename Unit> inline CharClass classOf(Unit unit) {
    auto code = static_cast<std::uint32_t>(unit);
    return code < 128 ? classTable[code] : CharClass::unknown;
}

inline bool isWordChar(CharClass c) {
    return c == CharClass::letter || c == CharClass::digit;
}

// Counts the words of one token (no spaces, only letters, digits and known punctuation).
template <typename Unit> std::size_t countAsciiToken(const Unit* begin, const Unit* end) {
    std::size_t words = 0;
    const Unit* p = begin;
    while (p < end) {
        CharClass c = classOf(*p);
        if (!isWordChar(c)) {
            ++p;
            continue;
        }
        ++words;
        // Extend the word as far as the rules join characters.
        for (;;) {
            const Unit* next = p + 1;
            if (next >= end) {
                p = next;
                break;
            }
            CharClass n = classOf(*next);
            if (isWordChar(n)) {
                p = next;
                c = n;
                continue;
            }
            bool joins = false;
            if ((n == CharClass::midBoth || n == CharClass::midDigit) && next + 1 < end) {
                CharClass after = classOf(*(next + 1));
                joins = (after == c) && (c == CharClass::digit || n == CharClass::midBoth);
            }
            if (!joins) {
                p = next;
                break;
            }
            p = next + 1;
            c = classOf(*p);
        }
    }
    return words;
}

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
        bool plain = true;
        while (p < end) {
            CharClass c = classOf(*p);
            if (c == CharClass::space) {
                break;
            }
            plain = plain && c != CharClass::unknown;
            ++p;
        }
        if (plain) {
            if (pendingBegin) {
                words += icuCount(pendingBegin, pendingEnd);
                pendingBegin = nullptr;
            }
            words += countAsciiToken(tokenBegin, p);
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
