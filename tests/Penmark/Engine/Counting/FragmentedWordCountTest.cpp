#include "Penmark/Engine/Counting/PMKWordCountFactory.h"
#include "Platform/Diagnostics/NamedException.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

QVariantList zeroToTwentyThree() {
    QVariantList counts;
    for (int i = 0; i < 24; ++i) {
        counts.append(i);
    }
    return counts;
}

} // namespace

TEST(FragmentedWordCountTest, FreshDayCountIsEmptyAtSlotZero) {
    const auto dayCount = PMKWordCountFactory::wordCountFactory().createDailyWordCount();
    EXPECT_EQ(dayCount->count(), 0u);
    EXPECT_EQ(dayCount->currentFragment().index(), 0u);
    EXPECT_EQ(dayCount->dictionaryRepresentation().toList(),
              QVariantList(24, QVariant::fromValue<quint64>(0)));
}

TEST(FragmentedWordCountTest, NextIncrementRaisesTheCurrentSlotInPlace) {
    const auto dayCount = PMKWordCountFactory().createDailyWordCount();
    dayCount->setCurrentFragment(PMKDayFragmentIndex(14));
    PMKFragmentedWordCount& returned = dayCount->nextIncrement();
    dayCount->nextIncrement();

    EXPECT_EQ(&returned, dayCount.get());
    EXPECT_EQ(dayCount->count(), 2u);
    EXPECT_EQ(dayCount->objectAtCurrentFragment(), PMKWordCount(2));
    EXPECT_EQ(dayCount->integerValueFragments().at(14), 2u);
    EXPECT_EQ(dayCount->integerValueFragments().at(13), 0u);
}

TEST(FragmentedWordCountTest, ReconstitutesStoredNumbersInOrder) {
    const auto dayCount = PMKWordCountFactory().reconstituteDailyWordCount(zeroToTwentyThree());
    QList<quint64> expected;
    for (quint64 i = 0; i < 24; ++i) {
        expected.append(i);
    }
    EXPECT_EQ(dayCount->integerValueFragments(), expected);
    EXPECT_EQ(dayCount->count(), 276u);
    EXPECT_EQ(dayCount->currentFragment().index(), 0u);
}

TEST(FragmentedWordCountTest, CopyIsSeparateWithTheSameSlotsAndCurrentSlot) {
    const auto original = PMKWordCountFactory().reconstituteDailyWordCount(zeroToTwentyThree());
    original->setCurrentFragment(PMKDayFragmentIndex(5));
    const auto copy = original->copy();
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->integerValueFragments(), original->integerValueFragments());
    EXPECT_EQ(copy->currentFragment(), original->currentFragment());

    copy->nextIncrement();
    EXPECT_EQ(original->count(), 276u);
    EXPECT_EQ(copy->count(), 277u);
}

TEST(FragmentedWordCountTest, TotalHoldsAtTheLargestNumberInsteadOfWrapping) {
    QVariantList counts(24, 0);
    counts[0] = QVariant::fromValue(std::numeric_limits<quint64>::max());
    counts[1] = 5;
    EXPECT_EQ(PMKWordCountFactory().reconstituteDailyWordCount(counts)->count(),
              std::numeric_limits<quint64>::max());
}

TEST(FragmentedWordCountTest, StoredNumbersAreAcceptedOrRefused) {
    struct Case {
        const char* what;
        QVariant stored;
        bool accepted;
        quint64 count;
    };
    const Case cases[] = {
        {"int", 7, true, 7},
        {"largest unsigned", QVariant::fromValue(std::numeric_limits<quint64>::max()), true,
         std::numeric_limits<quint64>::max()},
        {"whole real", 12.0, true, 12},
        {"negative int", -1, false, 0},
        {"negative 64-bit", QVariant::fromValue<qint64>(std::numeric_limits<qint64>::min()), false, 0},
        {"fraction", 2.5, false, 0},
        {"real beyond 64 bits", 18446744073709551616.0, false, 0},
        {"infinite", std::numeric_limits<double>::infinity(), false, 0},
        {"text", QStringLiteral("12"), false, 0},
        {"bool", true, false, 0},
        {"missing", QVariant(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVariantList counts(24, 0);
        counts[9] = c.stored;
        if (c.accepted) {
            EXPECT_EQ(PMKWordCountFactory().reconstituteDailyWordCount(counts)->integerValueFragments().at(9),
                      c.count);
            continue;
        }
        try {
            PMKWordCountFactory().reconstituteDailyWordCount(counts);
            ADD_FAILURE() << "accepted";
        } catch (const NamedException& e) {
            EXPECT_EQ(e.name(), ExceptionName::invalidArgument);
            EXPECT_EQ(e.userInfo().value("index").toInt(), 9);
        }
    }
}

TEST(FragmentedWordCountTest, StoredListOfWrongLengthIsRefused) {
    QVariantList counts = zeroToTwentyThree();
    counts.removeLast();
    try {
        PMKWordCountFactory().reconstituteDailyWordCount(counts);
        FAIL() << "23 numbers accepted";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.reason(), "fragments must be a 24-item array");
    }
}

TEST(WordCountSaturationTest, AdditionsStopAtTheLargestCountInsteadOfWrapping) {
    constexpr quint64 largest = std::numeric_limits<quint64>::max();
    EXPECT_EQ(PMKWordCount(largest).nextIncrement().count(), largest);
    EXPECT_EQ(PMKWordCount(largest - 1).nextIncrement().count(), largest);
    EXPECT_EQ(PMKWordCount::saturatingSum(largest - 1, 3), largest);
    EXPECT_EQ(PMKWordCount::saturatingSum(2, 3), 5u);

    // A stored hour at the largest count plus three words stays there.
    QVariantList stored(24, QVariant::fromValue<quint64>(0));
    stored[5] = QVariant::fromValue(largest);
    const auto day = PMKWordCountFactory().reconstituteDailyWordCount(stored);
    day->setCurrentFragment(PMKDayFragmentIndex(5));
    day->nextIncrement().nextIncrement().nextIncrement();
    EXPECT_EQ(day->integerValueFragments()[5], largest);
    EXPECT_EQ(day->count(), largest);
}
