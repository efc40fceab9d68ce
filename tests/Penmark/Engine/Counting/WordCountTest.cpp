#include "Penmark/Engine/Counting/PMKDayFragmentIndex.h"
#include "Penmark/Engine/Counting/PMKWordCount.h"
#include "Platform/Diagnostics/NamedException.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(WordCountTest, NextIncrementIsANewValueAndLeavesTheReceiver) {
    const PMKWordCount five = PMKWordCount::wordCount(5);
    const PMKWordCount six = five.nextIncrement();
    EXPECT_EQ(five.count(), 5u);
    EXPECT_EQ(six.count(), 6u);
    EXPECT_EQ(PMKWordCount::wordCount().count(), 0u);
}

TEST(WordCountTest, EqualCountsAreEqualWithEqualHashes) {
    EXPECT_EQ(PMKWordCount(7), PMKWordCount(7));
    EXPECT_NE(PMKWordCount(7), PMKWordCount(8));
    EXPECT_EQ(std::hash<PMKWordCount>{}(PMKWordCount(7)), std::hash<PMKWordCount>{}(PMKWordCount(7)));
    // The hash swaps the 32-bit halves of the count.
    EXPECT_EQ(std::hash<PMKWordCount>{}(PMKWordCount(0x0000000100000002ull)),
              std::size_t{0x0000000200000001ull});
}

TEST(WordCountTest, RepresentsItselfAsAnUnsignedNumber) {
    const QVariant representation = PMKWordCount(42).dictionaryRepresentation();
    EXPECT_EQ(representation.typeId(), QMetaType::ULongLong);
    EXPECT_EQ(representation.toULongLong(), 42u);
    EXPECT_EQ(PMKWordCount(42).description(), "PMKWordCount: 42");
}

TEST(DayFragmentIndexTest, AcceptsZeroToTwentyThreeAndRefusesTwentyFour) {
    EXPECT_EQ(PMKDayFragmentIndex::dayFragmentIndex(23).index(), 23u);
    try {
        PMKDayFragmentIndex(24);
        FAIL() << "index 24 was accepted";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), ExceptionName::invalidArgument);
        EXPECT_EQ(e.reason(), "day fragment index can't be >=24");
        EXPECT_TRUE(e.userInfo().isEmpty());
    }
}

TEST(DayFragmentIndexTest, RefusedSetIndexKeepsTheOldIndex) {
    PMKDayFragmentIndex index(5);
    EXPECT_THROW(index.setIndex(100), NamedException);
    EXPECT_EQ(index.index(), 5u);
    index.setIndex(0);
    EXPECT_EQ(index, PMKDayFragmentIndex(0));
    EXPECT_EQ(std::hash<PMKDayFragmentIndex>{}(PMKDayFragmentIndex(17)), 17u);
}
