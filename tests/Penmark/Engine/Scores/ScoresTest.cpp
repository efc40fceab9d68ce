#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Records/PMKInMemoryDataStore.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Penmark/Engine/Scores/PMKApplicationScores.h"
#include "Penmark/Engine/Scores/PMKDailyAppRecordFactory.h"
#include "Penmark/Engine/Scores/PMKDailyTotalRecordFactory.h"
#include "Platform/Diagnostics/NamedException.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace {

PMKApplicationRef app(const QString& identifier) {
    return PMKApplication::application(identifier.toUpper(), PMKApplicationId(identifier),
                                       PMKApplicationIcon::applicationIcon(IconImage(), identifier));
}

QVariantList numbers(int size, quint64 start = 0) {
    QVariantList list;
    for (int i = 0; i < size; ++i) {
        list.append(start + quint64(i));
    }
    return list;
}

QDateTime localDay(int y, int m, int d, int hour = 0) {
    return QDate(y, m, d).startOfDay().addSecs(qint64{hour} * 3600);
}

TEST(ApplicationScoresTest, WordsGoToTheActiveSlotOfANewEntry) {
    auto scores = PMKApplicationScores::applicationScoresWithActiveFragment(PMKDayFragmentIndex(14));
    const auto writer = app("writer");
    EXPECT_EQ(scores->wordCountForApplication(writer)->currentFragment().index(), 14u);
    EXPECT_EQ(scores->count(), 0u);

    for (int i = 0; i < 3; ++i) {
        scores->increaseScoreOfApplication(writer);
    }
    ASSERT_EQ(scores->count(), 1u);
    const auto counts = scores->wordCountForApplication(writer)->integerValueFragments();
    for (int slot = 0; slot < 24; ++slot) {
        EXPECT_EQ(counts[slot], slot == 14 ? 3u : 0u) << slot;
    }
    EXPECT_EQ(scores->applicationWithId(PMKApplicationId("writer"))->name(), "WRITER");
    EXPECT_EQ(scores->applications()->count(), 1u);
}

TEST(ApplicationScoresTest, ScoresShareTheLiveDayCounts) {
    PMKApplicationScores scores;
    EXPECT_TRUE(scores.allScores().empty());
    scores.increaseScoreOfApplication(app("a"));
    const auto first = scores.allScores();
    const auto second = scores.allScores();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(*first[0], *second[0]);
    EXPECT_EQ(first[0]->hash(), second[0]->hash());

    scores.increaseScoreOfApplication(app("a"));
    EXPECT_EQ(first[0]->count(), 2u);

    // Equal slots in another day count do not make an equal score.
    const auto other = PMKWordCountFactory().createDailyWordCount();
    other->nextIncrement();
    other->nextIncrement();
    EXPECT_FALSE(*first[0] == PMKApplicationScore(app("a"), other));
    EXPECT_EQ(*first[0]->copy(), *first[0]);
}

TEST(ApplicationScoresTest, RebuiltCountsSitInSlotZeroUntilAnHourIsActivated) {
    PMKApplicationScores scores;
    scores.activateFragment(PMKDayFragmentIndex(9));
    auto records = PMKDailyAppRecordSet::recordSet();
    for (const char* id : {"a", "b"}) {
        records->addRecord(std::make_shared<PMKDailyAppRecord>(
            localDay(2021, 3, 5),
            std::make_shared<PMKApplicationScore>(app(id), PMKWordCountFactory().createDailyWordCount())));
    }
    scores.replaceScoresWithRecords(*records);
    ASSERT_EQ(scores.count(), 2u);
    for (const auto& score : scores.allScores()) {
        EXPECT_EQ(score->wordCount()->currentFragment().index(), 0u);
    }

    // The same hour again still moves the rebuilt counts: words must not land in slot 0.
    scores.activateFragment(PMKDayFragmentIndex(9));
    for (const auto& score : scores.allScores()) {
        EXPECT_EQ(score->wordCount()->currentFragment().index(), 9u);
    }
    scores.activateFragment(PMKDayFragmentIndex(10));
    for (const auto& score : scores.allScores()) {
        EXPECT_EQ(score->wordCount()->currentFragment().index(), 10u);
    }

    scores.removeScoreOfApplication(PMKApplicationId("absent"));
    scores.removeScoreOfApplication(PMKApplicationId("a"));
    EXPECT_EQ(scores.count(), 1u);
    scores.clearAllScores();
    EXPECT_EQ(scores.count(), 0u);
    EXPECT_EQ(scores.activeFragment()->index(), 10u);
}

TEST(ApplicationScoreTest, PlainConstructionIsRefused) {
    // Refused when the program is built: a score without application and day count does not compile.
    static_assert(!std::is_default_constructible_v<PMKApplicationScore>);
}

TEST(DailyAppRecordSetTest, HoldsOneDayAndWritesItUnderItsDayKey) {
    auto set = PMKDailyAppRecordSet::recordSet();
    EXPECT_FALSE(set->dictionaryRepresentation().isValid());
    EXPECT_FALSE(set->sharedDate().isValid());

    const auto count = PMKWordCountFactory().reconstituteDailyWordCount(numbers(24));
    set->addRecord(std::make_shared<PMKDailyAppRecord>(
        localDay(2021, 3, 5, 8), std::make_shared<PMKApplicationScore>(app("a"), count)));
    set->addRecord(std::make_shared<PMKDailyAppRecord>(
        localDay(2021, 3, 5, 23), std::make_shared<PMKApplicationScore>(app("b"), count)));
    try {
        set->addRecord(std::make_shared<PMKDailyAppRecord>(
            localDay(2021, 3, 6), std::make_shared<PMKApplicationScore>(app("c"), count)));
        ADD_FAILURE() << "a record of another day was added";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), ExceptionName::internalInconsistency);
        EXPECT_EQ(e.reason(),
                  "new record must be of the same date as existing ones in a daily set of records");
    }
    EXPECT_EQ(set->count(), 2u);

    const QVariantMap form = set->dictionaryRepresentation().toMap();
    ASSERT_EQ(form.keys(), QStringList{"2021-03-05"});
    const QVariantList elements = form.first().toList();
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements[0].toMap(), (QVariantMap{{"id", "a"}, {"counts", numbers(24)}}));
}

class RecordRebuildingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(applications->dataStore()->store({{"a", QVariantMap{{"id", "a"}, {"name", "Alpha"}}}}));
        ASSERT_TRUE(applications->dataStore()->store({{"b", QVariantMap{{"id", "b"}, {"name", "Beta"}}}}));
    }

    std::shared_ptr<PMKApplicationRepository> applications = std::make_shared<PMKApplicationRepository>(
        std::make_shared<PMKInMemoryDataStore>(),
        std::make_shared<PMKApplicationFactory>(
            std::make_shared<PMKApplicationIconRepository>(
                PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath("/dev/null")),
            std::make_shared<FakeWorkspace>()));
    PMKDailyAppRecordFactory factory{std::make_shared<PMKApplicationScoreFactory>(applications)};
};

TEST_F(RecordRebuildingTest, ElementsThatCannotBeRebuiltAreLeftOut) {
    const QVariantList stored = {
        QVariantMap{{"id", "a"}, {"counts", numbers(24, 1)}},
        QVariantMap{{"id", "b"}, {"counts", numbers(23)}},
        QVariantMap{{"id", "unknown"}, {"counts", numbers(24)}},
        QVariantMap{{"counts", numbers(24)}},
        QVariantMap{{"id", "b"}, {"counts", QVariantList{numbers(23) << QString("x")}}},
        QVariant("not a dictionary"),
    };
    const auto set = factory.reconstituteRecordSetForDate(localDay(2021, 3, 5), stored);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->count(), 1u);
    const auto record = set->toSet().front();
    EXPECT_EQ(record->application()->name(), "Alpha");
    EXPECT_EQ(record->count(), 300u);
    EXPECT_EQ(record->applicationScore()->wordCount()->currentFragment().index(), 0u);

    EXPECT_FALSE(factory.reconstituteRecordSetForDate(QDateTime(), stored));
    EXPECT_FALSE(factory.reconstituteRecordSetForDate(localDay(2021, 3, 5), QVariant()));
    const auto empty = factory.reconstituteRecordSetForDate(localDay(2021, 3, 5), QVariantList{});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(DailyTotalRecordFactoryTest, RebuildsOnlyDayKeysWithTwentyFourCounts) {
    const PMKDailyTotalRecordFactory factory;
    const auto record = factory.reconstituteRecord({{"2021-03-05", numbers(24)}});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->wordCount()->count(), 276u);
    EXPECT_EQ(descriptionAsIsoDateOnly(record->date()), "2021-03-05");
    EXPECT_EQ(record->dictionaryRepresentation().toMap(), (QVariantMap{{"2021-03-05", numbers(24)}}));

    EXPECT_FALSE(factory.reconstituteRecord({{"2021-03-05", numbers(25)}}));
    EXPECT_FALSE(factory.reconstituteRecord({{"2021-03-05", numbers(23)}}));
    EXPECT_FALSE(factory.reconstituteRecord({{"2021-03-05", "text"}}));
    EXPECT_FALSE(factory.reconstituteRecord({{"March 5th", numbers(24)}}));
    EXPECT_FALSE(factory.reconstituteRecord({}));
}

} // namespace
