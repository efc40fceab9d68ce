#include "Shared/WordCount/WordCount.h"

#include "Shared/WordCount/WordBreakCounter.h"
#include "Shared/WordCount/WordCountStream.h"
#include "Shared/WordCount/WordCounter.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unicode/uvernum.h>
#include <vector>

namespace {

// ICU 76 (CLDR 46) no longer joins words across '@', nor counts a lone one as a word: an address is two
// words there, one before. Documents are counted by the rules of the ICU the system has.
constexpr std::size_t addressWords = U_ICU_VERSION_MAJOR_NUM >= 76 ? 2 : 1;

struct Case {
    const char* text;
    std::size_t words;
};

class WordCountRules : public testing::TestWithParam<Case> {};

TEST_P(WordCountRules, CountsWordSegmentsOnly) {
    const Case& c = GetParam();
    EXPECT_EQ(Shared::wordCount(QString::fromUtf8(c.text)), c.words) << c.text;
    EXPECT_EQ(Shared::wordCountUtf8(c.text), c.words) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WordCountRules,
    testing::Values(Case{"", 0}, Case{"   \n\t ", 0}, Case{"don't stop", 2}, Case{"U.S.A.", 1},
                    Case{"3.14 and 1,000", 3}, Case{"-- -- !!", 0}, Case{"one, two; three", 3},
                    Case{"end.Start", 1}, Case{"end. Start", 2}, Case{"a.1", 2}, Case{"1;2", 1},
                    Case{"snake_case word", 2}, Case{"_ __", 1}, Case{"mail@example.org", addressWords},
                    Case{"ab-cd", 2}, Case{"a:b", 2}, Case{"l'été est là", 3}, Case{"naïve café", 2},
                    Case{"中文字", 2}, Case{"カタカナ", 1}, Case{"Ελληνικά κείμενα", 2}, Case{"🙂 🙂", 0},
                    Case{"word\xc2\xa0word", 2}, Case{"x\r\ny\u2028z", 3}, Case{"\xef\xbb\xbfhello", 1}));

// The direct count must agree with ICU on any mix of the characters of real-language text, ASCII or
// not, with marks where they cannot attach, joiners, and ill-formed UTF-8 among them.
TEST(WordCount, AgreesWithIcuOnRandomText) {
    const std::vector<std::string> pieces = {
        // ASCII letters, digits, joiners, punctuation, spaces and controls
        "a", "Z", "q", "1", "0", ".", ",", ";", ":", "'", "\"", "-", "!", "_", "@", " ", " ", "\n", "\t",
        "\r\n", "\x01",
        // accented Latin, Greek and Cyrillic letters, precomposed and with combining marks
        "\xc3\xa9", "\xc3\x9f", "\xc5\x93", "e\xcc\x81", "\xcc\x81", "\xcc\x88", "\xe1\xba\xbf", "\xce\xb1",
        "\xce\x86", "\xd0\x96", "\xd1\x97", "\xe1\xbc\x80",
        // curly quotes and apostrophes, dashes, ellipsis, middle dot, soft hyphen, guillemets
        "\xe2\x80\x98", "\xe2\x80\x99", "\xe2\x80\x9c", "\xe2\x80\x9d", "\xe2\x80\x93", "\xe2\x80\x94",
        "\xe2\x80\xa6", "\xc2\xb7", "\xc2\xad", "\xc2\xab", "\xc2\xbb", "\xc2\xbf",
        // spaces: no-break, narrow no-break, em, ideographic, line separator, next line
        "\xc2\xa0", "\xe2\x80\xaf", "\xe2\x80\x83", "\xe3\x80\x80", "\xe2\x80\xa8", "\xc2\x85",
        // emoji, skin tone, variation selector, joiners, flags
        "\xf0\x9f\x99\x82", "\xf0\x9f\x91\x8d", "\xf0\x9f\x8f\xbd", "\xef\xb8\x8f", "\xe2\x80\x8d",
        "\xe2\x80\x8c", "\xf0\x9f\x87\xab", "\xf0\x9f\x87\xb7", "\xe2\x98\xba",
        // dictionary scripts, kana, Hebrew, Arabic, Devanagari, full-width forms
        "\xe4\xb8\xad", "\xe6\x9d\xb1\xe4\xba\xac", "\xe3\x82\xab", "\xe3\x81\x82", "\xe0\xb8\x81",
        "\xe0\xb8\xb1", "\xea\xb0\x80", "\xd7\x90", "\xd8\xb9", "\xd9\xa3", "\xe0\xa4\x95", "\xe0\xa5\x8d",
        "\xef\xbc\xa1", "\xef\xbc\x8c", "\xef\xbc\x9a", "\xef\xbc\x8e", "\xf0\x9d\x90\x80",
        // ill-formed UTF-8: stray and truncated bytes, an encoded surrogate, an overlong form
        "\xff", "\x80", "\xc3", "\xe2\x80", "\xed\xa0\x80", "\xc0\xaf", "\xf4\x90\x80\x80"};
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    Shared::WordBreakCounter reference;
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i) {
            text += pieces[pick(random)];
        }
        ASSERT_EQ(Shared::wordCountUtf8(text), reference.countUtf8(text)) << '[' << text << ']';
        const QString utf16 = QString::fromUtf8(text);
        ASSERT_EQ(Shared::wordCount(utf16), reference.count(utf16)) << '[' << text << ']';
    }
}

// A stream fed in pieces cut anywhere, inside characters too, counts as ICU counts the whole text.
TEST(WordCountStream, PiecesCutAnywhereCountAsTheWhole) {
    std::string text;
    for (int i = 0; text.size() < 300000; ++i) {
        text += i % 7 == 0 ? "\xe2\x80\x9cl\xe2\x80\x99\xc3\xa9t\xc3\xa9\xe2\x80\x9d \xe2\x80\x94 " : "word ";
        text += i % 11 == 0 ? "\xe6\x9d\xb1\xe4\xba\xac\xe5\xa4\xa7\xe5\xad\xa6\n" : "na\xc3\xafve\xc2\xa0";
        text += i % 13 == 0 ? std::string(2000, 'x') + " " : "3.14 ";
    }
    const std::size_t expected = Shared::WordBreakCounter().countUtf8(text);
    std::mt19937 random(99);
    for (std::size_t largest : {7u, 300u, 70000u}) {
        std::uniform_int_distribution<std::size_t> pieceSize(0, largest);
        Shared::WordCountStream stream;
        for (std::string_view rest = text; !rest.empty();) {
            const std::size_t size = std::min(rest.size(), pieceSize(random));
            stream.append(rest.substr(0, size));
            rest.remove_prefix(size);
        }
        EXPECT_EQ(stream.finish(), expected) << largest;
    }
}

// Every character the direct count classifies, between letters, between digits, alone and after a
// space, counts as ICU counts it.
TEST(WordCount, AgreesWithIcuOnEveryCharacterInContext) {
    Shared::WordBreakCounter reference;
    Shared::WordCounter counter;
    auto check = [&](char32_t c) {
        const QString character = QString::fromUcs4(&c, 1);
        for (const QString& text : {"a" + character + "b", "1" + character + "2", character,
                                    " " + character + "a", "x" + character, character + character}) {
            const std::string utf8 = text.toStdString();
            ASSERT_EQ(counter.countUtf8(utf8), reference.countUtf8(utf8)) << std::hex << std::uint32_t(c);
        }
    };
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF) {
            check(c);
        }
    }
    for (char32_t c = 0x1D400; c < 0x1D800; ++c) { // mathematical letters and digits
        check(c);
    }
    for (char32_t c = 0x1F000; c < 0x1FB00; ++c) { // emoji and pictographs
        check(c);
    }
}

} // namespace
