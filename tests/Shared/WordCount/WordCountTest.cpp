#include "Shared/WordCount/WordCount.h"

#include "Shared/WordCount/WordBreakCounter.h"

#include <QString>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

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
                    Case{"snake_case word", 2}, Case{"_ __", 1}, Case{"mail@example.org", 1},
                    Case{"ab-cd", 2}, Case{"a:b", 2}, Case{"l'été est là", 3}, Case{"naïve café", 2},
                    Case{"中文字", 2}, Case{"カタカナ", 1}, Case{"Ελληνικά κείμενα", 2}, Case{"🙂 🙂", 0},
                    Case{"word\xc2\xa0word", 2}, Case{"x\r\ny\u2028z", 3}, Case{"\xef\xbb\xbfhello", 1}));

// The direct count of ASCII runs must agree with ICU on any mix of characters, ASCII or not.
TEST(WordCount, AgreesWithIcuOnRandomText) {
    const std::vector<std::string> pieces = {"a",
                                             "Z",
                                             "q",
                                             "1",
                                             "0",
                                             ".",
                                             ",",
                                             ";",
                                             ":",
                                             "'",
                                             "\"",
                                             "-",
                                             "!",
                                             "_",
                                             "@",
                                             " ",
                                             " ",
                                             "\n",
                                             "\t",
                                             "\r\n",
                                             "\xc3\xa9",
                                             "\xe4\xb8\xad",
                                             "\xcc\x81",
                                             "\xc2\xa0",
                                             "\xe2\x80\x99",
                                             "\x01",
                                             "\xd7\x90",
                                             "\xe3\x82\xab",
                                             "\xe0\xb8\x81"};
    std::mt19937 random(1234);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    Shared::WordBreakCounter reference;
    for (int round = 0; round < 50000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i) {
            text += pieces[pick(random)];
        }
        std::size_t expected = reference.countUtf8(text);
        ASSERT_EQ(Shared::wordCountUtf8(text), expected) << '[' << text << ']';
        ASSERT_EQ(Shared::wordCount(QString::fromUtf8(text)), expected) << '[' << text << ']';
    }
}

} // namespace
