#include "Penmark/Engine/WordDetection/PMKInputAlgorithm.h"

#include <gtest/gtest.h>

TEST(InputAlgorithmTest, DelimitersAreWhitespaceAndNewlines) {
    for (const char16_t delimiter :
         {u' ', u'\t', u'\n', u'\v', u'\f', u'\r', u'\u0085', u'\u00A0', u'\u1680', u'\u2000', u'\u200A',
          u'\u2028', u'\u2029', u'\u202F', u'\u205F', u'\u3000'}) {
        EXPECT_TRUE(PMKInputAlgorithm::characterIsWordDelimiter(delimiter)) << int(delimiter);
    }
    for (const char16_t typing :
         {u'a', u'.', u'0', u'\b', u'\u007F', u'\u200B', u'\uF700', u'\uF704', u'\u0000', char16_t{0xD83D}}) {
        EXPECT_FALSE(PMKInputAlgorithm::characterIsWordDelimiter(typing)) << int(typing);
    }
}

TEST(InputAlgorithmTest, CountsThroughTheDelegateOnlyAfterTyping) {
    struct Tally : PMKHandlesCountingEvents {
        int words = 0;
        PMKInputAlgorithm* from = nullptr;
        void tallyWord(PMKInputAlgorithm& algorithm) override {
            ++words;
            from = &algorithm;
        }
    } tally;
    PMKInputAlgorithm algorithm;
    algorithm.setDelegate(&tally);

    algorithm.delimitWord();
    EXPECT_EQ(tally.words, 0);
    algorithm.countCharacter(u'x');
    EXPECT_TRUE(algorithm.isTypingWord());
    algorithm.countCharacter(u' ');
    EXPECT_FALSE(algorithm.isTypingWord());
    EXPECT_EQ(tally.words, 1);
    EXPECT_EQ(tally.from, &algorithm);

    // Without a delegate a finished word is simply dropped.
    algorithm.setDelegate(nullptr);
    algorithm.countCharacter(u'y');
    algorithm.delimitWord();
    EXPECT_FALSE(algorithm.isTypingWord());
}
