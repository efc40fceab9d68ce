#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"
#include "Penmark/Shell/DayData/PMKLabelFormatter.h"
#include "Platform/Diagnostics/NamedException.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

using ShellTestSupport::application;
using ShellTestSupport::score;

quint64 countOf(const PMKAppCounts& rows, const QString& identifier) {
    for (const auto& row : rows) {
        if (row->identifier() == identifier) {
            return row->count();
        }
    }
    ADD_FAILURE() << "no row for " << identifier.toStdString();
    return 0;
}

TEST(DayCountDataTest, AnEmptyDayHasNoRowsAndOnlyZeroHours) {
    const auto day = PMKDayCountDataBuilder().build();
    EXPECT_EQ(day->total(), 0u);
    EXPECT_EQ(day->highestTotal(), 0u);
    EXPECT_TRUE(day->appCounts().empty());
    for (quint64 hour = 0; hour < 24; ++hour) {
        EXPECT_EQ(day->totalAtHourOfDay(hour), 0u);
        EXPECT_TRUE(day->appCountsAtHourOfDay(hour).empty());
    }
}

TEST(DayCountDataTest, WatchedApplicationsWithoutWordsGetZeroRowsAndNoHours) {
    const auto writer = application("writer");
    const auto editor = application("editor");
    const auto dropped = application("dropped");
    // A second object of the watched writer, as the watch list and the scores hold different objects.
    const auto scores =
        std::vector{score(application("writer"), {{9, 3}, {10, 9}}), score(dropped, {{10, 9}})};

    PMKDayCountDataBuilder builder;
    builder.setAppCountsToApplicationScores(scores, {writer, editor});
    builder.setDayFragmentsToApplicationScores(scores);
    const auto day = builder.build();

    ASSERT_EQ(day->appCounts().size(), 3u);
    EXPECT_EQ(countOf(day->appCounts(), "writer"), 12u);
    EXPECT_EQ(countOf(day->appCounts(), "editor"), 0u);
    EXPECT_EQ(countOf(day->appCounts(), "dropped"), 9u); // scored today, no longer watched
    EXPECT_EQ(day->total(), 21u);
    EXPECT_EQ(day->totalAtHourOfDay(9), 3u);
    EXPECT_EQ(day->totalAtHourOfDay(10), 18u);
    EXPECT_EQ(day->highestTotal(), 18u);
    // Scored applications are in every hour, with 0 where they wrote nothing; the editor in none.
    EXPECT_EQ(day->appCountsAtHourOfDay(0).size(), 2u);
    EXPECT_EQ(day->appCountsAtHourOfDay(0).count(editor), 0u);
    EXPECT_EQ(day->appCountsAtHourOfDay(10).at(writer), 9u);
}

TEST(DayCountDataTest, HoursOutsideTheDayAreRefused) {
    const auto day = PMKDayCountDataBuilder().build();
    EXPECT_NO_THROW(day->totalAtHourOfDay(23));
    EXPECT_THROW(day->totalAtHourOfDay(24), NamedException);
    EXPECT_THROW(day->appCountsAtHourOfDay(24), NamedException);
    EXPECT_THROW(PMKDayCountData::dayCountDataWithTotal(0, QList<quint64>(23), QList<PMKAppCountMap>(24), {}),
                 NamedException);
}

TEST(DayCountDataTest, ABuilderStartsAfreshAfterReset) {
    PMKDayCountDataBuilder builder;
    const auto scores = std::vector{score(application("writer"), {{3, 5}})};
    builder.setAppCountsToApplicationScores(scores);
    builder.setDayFragmentsToApplicationScores(scores);
    builder.reset();
    const auto day = builder.build();
    EXPECT_EQ(day->total(), 0u);
    EXPECT_TRUE(day->appCounts().empty());
}

// The plural forms are the translation's, installed as the application starts.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "penmark-day-data-test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        new QCoreApplication(argc, argv);
    }
}

TEST(DayCountDataTest, LabelsSayWordInTheSingularOnlyForOne) {
    ensureApplication();
    const auto formatter = PMKLabelFormatter::labelFormatter();
    EXPECT_EQ(formatter.pluralizeWordsFor(0), "0 words");
    EXPECT_EQ(formatter.pluralizeWordsFor(1), "1 word");
    EXPECT_EQ(formatter.pluralizeWordsFor(2), "2 words");
}

TEST(DayCountDataTest, LabelsGroupDigitsAsTheUsersLocaleDoes) {
    ensureApplication();
    const QLocale before;
    const struct {
        QLocale locale;
        const char* expected;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "1,234,567 words"},
        {QLocale(QLocale::German, QLocale::Germany), "1.234.567 words"},
        {QLocale::c(), "1234567 words"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(PMKLabelFormatter::labelFormatter().pluralizeWordsFor(1234567),
                  QString::fromUtf8(c.expected))
            << c.locale.name().toStdString();
    }
    QLocale::setDefault(before);
}

} // namespace
