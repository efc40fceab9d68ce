#include "Penmark/Engine/Counting/PMKDayFragments.h"
#include "Penmark/Engine/Counting/PMKFragmentedRepresentations.h"
#include "Penmark/Engine/Counting/PMKWordCount.h"
#include "Platform/Diagnostics/NamedException.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

QList<PMKWordCount> countsUpTo(int size) {
    QList<PMKWordCount> counts;
    for (int i = 0; i < size; ++i) {
        counts.append(PMKWordCount(static_cast<quint64>(i)));
    }
    return counts;
}

template <typename Make> NamedException caught(Make make) {
    try {
        make();
    } catch (const NamedException& e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return NamedException({}, {});
}

} // namespace

TEST(DayFragmentsTest, RefusesListsOfOtherThanTwentyFourWithTheList) {
    for (const int size : {0, 23, 25}) {
        SCOPED_TRACE(size);
        const NamedException e =
            caught([&] { PMKDayFragments<PMKWordCount>::dayFragments(countsUpTo(size)); });
        EXPECT_EQ(e.name(), ExceptionName::invalidArgument);
        EXPECT_EQ(e.reason(), "fragments must be a 24-item array");
        EXPECT_EQ(e.userInfo().value("fragments").toList().size(), size);
    }
    const NamedException e = caught([] {
        PMKDayFragments<QVariant>(QVariantList{QStringLiteral("a"), QStringLiteral("b")});
    });
    EXPECT_EQ(e.userInfo().value("fragments").toList(),
              (QVariantList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(DayFragmentsTest, ReplacesASlotInPlaceAndComparesElementWise) {
    PMKDayFragments<PMKWordCount> fragments(countsUpTo(24));
    PMKDayFragments<PMKWordCount> same(countsUpTo(24));
    EXPECT_EQ(fragments.count(), 24u);
    EXPECT_TRUE(fragments == same);
    EXPECT_EQ(fragments.hash(), same.hash());

    fragments.setFragment(PMKWordCount(99), PMKDayFragmentIndex(23));
    EXPECT_EQ(fragments.fragmentAtIndex(PMKDayFragmentIndex(23)), PMKWordCount(99));
    EXPECT_EQ(fragments.count(), 24u);
    EXPECT_FALSE(fragments == same);

    // A derived list with the same elements is equal to the base one.
    EXPECT_TRUE(same == PMKFragmentedRepresentations<PMKWordCount>(countsUpTo(24)));
}

TEST(DayFragmentsTest, EnumeratesFromSlotZeroAndStopsOnRequest) {
    PMKDayFragments<PMKWordCount> fragments(countsUpTo(24));
    QList<quint64> seen;
    fragments.enumerateObjectsUsingBlock([&](const PMKWordCount& fragment, quint64 index, bool& stop) {
        EXPECT_EQ(fragment.count(), index);
        seen.append(index);
        stop = index == 2;
    });
    EXPECT_EQ(seen, (QList<quint64>{0, 1, 2}));
}

TEST(FragmentedRepresentationsTest, RepresentsEverySlotInOrder) {
    const QVariantList representation =
        PMKFragmentedRepresentations<PMKWordCount>::dayFragments(countsUpTo(24))
            .dictionaryRepresentation()
            .toList();
    ASSERT_EQ(representation.size(), 24);
    EXPECT_EQ(representation.first().toULongLong(), 0u);
    EXPECT_EQ(representation.last().toULongLong(), 23u);
}

TEST(FragmentedRepresentationsTest, NullElementIsRefusedBeforeTheCountAndOnReplacement) {
    using Pointer = std::shared_ptr<PMKWordCount>;
    QList<Pointer> fragments{std::make_shared<PMKWordCount>(1), nullptr};
    const NamedException e = caught([&] { PMKFragmentedRepresentations<Pointer>{fragments}; });
    EXPECT_EQ(e.reason(), "fragment must conform to the PMKAssemblesDictionaryRepresentation protocol");
    EXPECT_TRUE(e.userInfo().contains("fragment"));

    QList<Pointer> full;
    for (int i = 0; i < 24; ++i) {
        full.append(std::make_shared<PMKWordCount>(i));
    }
    PMKFragmentedRepresentations<Pointer> representations(full);
    EXPECT_THROW(representations.setFragment(nullptr, PMKDayFragmentIndex(3)), NamedException);
    EXPECT_EQ(representations.fragmentAtIndex(PMKDayFragmentIndex(3))->count(), 3u);
}
