#include "Penmark/Shell/Charts/PMKDayChartController.h"
#include "Penmark/Shell/Charts/PMKDayChartPopover.h"
#include "Penmark/Shell/Charts/PMKDayChartView.h"
#include "Penmark/Shell/Charts/PMKHourChartViewController.h"
#include "Penmark/Shell/Charts/PMKPieChartView.h"
#include "Penmark/Shell/Charts/PMKRemaindersDatum.h"
#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"
#include "tests/Support/QtPrinters.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ShellTestSupport::application;
using ShellTestSupport::score;

class ChartsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }
};

// Colours stand for applications, so the slices' icons can be told apart.
QColor colourOf(quint64 count) {
    return QColor::fromHsv(static_cast<int>(count * 7 % 360), 200, 200);
}

PMKAppCountMap hour(std::initializer_list<quint64> counts) {
    PMKAppCountMap map;
    int i = 0;
    for (quint64 count : counts) {
        map.emplace(application(QStringLiteral("app%1").arg(i++), {}, colourOf(count)), count);
    }
    return map;
}

struct SliceCase {
    std::initializer_list<quint64> counts;
    std::vector<quint64> slices;
    // The counts whose icons the rest slice holds, in order; empty without a rest slice.
    std::vector<quint64> restIcons;
};

TEST_F(ChartsTest, HoursAreSlicedIntoTheLargestApplicationsAndTheRest) {
    const SliceCase cases[] = {
        {{}, {}, {}},
        {{0, 0}, {}, {}},
        {{7}, {7}, {}},
        {{95, 5}, {95, 5}, {}},
        {{60, 25, 15}, {60, 25, 15}, {}},
        // 5 is already the rest when 15 folds into it, so the rest's own icons come first.
        {{50, 30, 15, 5}, {50, 30, 20}, {5, 15}},
        {{40, 20, 15, 10, 8, 7}, {40, 20, 40}, {10, 8, 7, 15}},
    };
    for (const auto& c : cases) {
        const auto data = PMKGenerateDataFromAppCounts().execute(hour(c.counts));
        std::vector<quint64> slices;
        for (const auto& datum : data) {
            slices.push_back(datum->count());
        }
        EXPECT_EQ(slices, c.slices);
        if (!c.restIcons.empty()) {
            ASSERT_TRUE(data.back()->isRemainder());
            const auto& icons = static_cast<const PMKRemaindersDatum&>(*data.back()).icons();
            ASSERT_EQ(icons.size(), static_cast<qsizetype>(c.restIcons.size()));
            for (std::size_t i = 0; i < c.restIcons.size(); ++i) {
                EXPECT_EQ(pmk_averageColor(icons.at(static_cast<qsizetype>(i))).rgb(),
                          colourOf(c.restIcons[i]).rgb())
                    << "icon " << i;
            }
        }
    }
}

TEST_F(ChartsTest, EverySliceHasItsOwnColourAndALegendRowWithNameAndWords) {
    // Applications without icons: nothing but the colour and the legend tells them apart.
    const auto iconless = [](const QString& id, const QString& name) {
        return PMKApplication::application(name, PMKApplicationId(id),
                                           PMKApplicationIcon::applicationIcon(IconImage(), id));
    };
    const std::vector scores{
        score(iconless("a", "Writer"), {{9, 1234}}), score(iconless("b", "Notes"), {{9, 700}}),
        score(iconless("c", "Mail"), {{9, 600}}), score(iconless("d", "Chat"), {{9, 10}}),
        score(iconless("e", "Terminal"), {{9, 5}})};
    PMKDayCountDataBuilder builder;
    builder.setAppCountsToApplicationScores(scores);
    builder.setDayFragmentsToApplicationScores(scores);
    const auto day = builder.build();
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    PMKHourChartViewController popup;
    popup.displayAppCounts(*day, 9);
    QLocale::setDefault(before);

    ASSERT_EQ(popup.plotData().size(), 4u);
    QSet<QRgb> colours;
    for (std::size_t i = 0; i < popup.plotData().size(); ++i) {
        colours.insert(popup.chartArea()->sliceColour(i).rgb());
    }
    EXPECT_EQ(colours.size(), 4) << "no two slices share a colour";
    EXPECT_EQ(popup.legendTexts(), (QStringList{"Writer\t1.234 words", "Notes\t700 words", "Mail\t600 words",
                                                "2 other applications\t15 words"}));
    EXPECT_TRUE(popup.legend()->isVisibleTo(&popup));
    auto* pie = QAccessible::queryAccessibleInterface(popup.chartArea());
    ASSERT_NE(pie, nullptr);
    EXPECT_FALSE(pie->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(pie->text(QAccessible::Description).contains("Writer: 1.234 words"))
        << pie->text(QAccessible::Description).toStdString();

    popup.displayAppCounts(*day, 3);
    EXPECT_FALSE(popup.legend()->isVisibleTo(&popup)) << "no legend for an hour without words";
}

class RecordingDelegate : public PMKDayChartControllerDelegate {
public:
    void showPopoverForHour(quint64 hour, const QRect& rect, QWidget*) override {
        hours.push_back(hour);
        rects.push_back(rect);
    }
    void closePopover() override { ++closed; }
    std::vector<quint64> hours;
    std::vector<QRect> rects;
    int closed = 0;
};

std::shared_ptr<PMKDayCountData> dayWithWords() {
    const auto scores = std::vector{score(application("writer"), {{9, 3}, {10, 9}})};
    PMKDayCountDataBuilder builder;
    builder.setAppCountsToApplicationScores(scores);
    builder.setDayFragmentsToApplicationScores(scores);
    return builder.build();
}

TEST_F(ChartsTest, TheDayChartReportsTheHourUnderThePointerAndClosesOnLeaving) {
    QWidget plotView;
    plotView.resize(240, 60);
    RecordingDelegate delegate;
    PMKDayChartPopover popover(&delegate);
    PMKDayChartController controller(&plotView, &popover);
    controller.displayAppTotalDistribution(*dayWithWords());
    auto* chart = controller.hostingView();
    ASSERT_NE(chart, nullptr);
    plotView.show();
    ASSERT_EQ(chart->width(), 240);

    // Columns of 10 pixels, bars of 9: x 105 is in hour 10, anywhere in the column's height; x 109.8
    // is in the gap.
    QMouseEvent move(QEvent::MouseMove, QPointF(105, 2), QPointF(105, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    EXPECT_FALSE(chart->hourAt(QPointF(109.8, 30)).has_value());
    ASSERT_EQ(delegate.hours, std::vector<quint64>{10});
    EXPECT_EQ(delegate.rects.front(), QRect(100, 0, 10, 60));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chart, &leave);
    EXPECT_EQ(delegate.closed, 1);

    // The tallest bar reaches 1/1.05 of the bars' height, above the hours' names: a few hours, from
    // midnight; a second day reuses the same chart.
    const qreal bars = chart->plotHeight();
    EXPECT_LT(bars, 60);
    EXPECT_NEAR(chart->barRect(10).height(), bars / 1.05, 0.01);
    EXPECT_NEAR(chart->barRect(9).height(), bars / 1.05 / 3, 0.01);
    const auto labels = chart->hourLabels();
    ASSERT_GE(labels.size(), 2u);
    ASSERT_LE(labels.size(), 4u);
    EXPECT_EQ(labels.front(), std::pair(0, PMKHourChartViewController::timeOfDay(0)));
    EXPECT_EQ(labels.at(1).first, 24 / static_cast<int>(labels.size()));
    EXPECT_NEAR(chart->barRect(10).width(), 9.0, 0.01);
    controller.displayAppTotalDistribution(*PMKDayCountDataBuilder().build());
    EXPECT_EQ(controller.hostingView(), chart);
    EXPECT_EQ(plotView.findChildren<PMKDayChartView*>().size(), 1);
    EXPECT_EQ(chart->barRect(10).height(), 0.0);
}

TEST_F(ChartsTest, TheKeyboardChoosesAnHourOpensItsDetailsAndClosesThem) {
    QWidget window;
    auto* chart = new PMKDayChartView(&window);
    chart->resize(240, 60);
    RecordingDelegate delegate;
    PMKDayChartPopover popover(&delegate);
    chart->setHoverDelegate(&popover);
    QList<quint64> totals(24, 0);
    totals[9] = 3;
    totals[10] = 12;
    chart->setTotals(totals);
    EXPECT_EQ(chart->currentHour(), 9u) << "the keyboard starts on the first hour with words";
    EXPECT_EQ(chart->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    QTest::keyClick(chart, Qt::Key_Return);
    QTest::keyClick(chart, Qt::Key_Right);
    QTest::keyClick(chart, Qt::Key_Space);
    EXPECT_EQ(delegate.hours, (std::vector<quint64>{9, 10, 10}))
        << "Enter opens the hour, Right moves the open details along, Space opens again";
    QTest::keyClick(chart, Qt::Key_Escape);
    EXPECT_EQ(delegate.closed, 1);
    QTest::keyClick(chart, Qt::Key_End);
    QTest::keyClick(chart, Qt::Key_Right);
    EXPECT_EQ(chart->currentHour(), 23u);
    EXPECT_EQ(delegate.hours.size(), 3u) << "moving with the details closed opens nothing";

    auto* accessible = QAccessible::queryAccessibleInterface(chart);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Words per hour");
    EXPECT_TRUE(accessible->text(QAccessible::Description).contains("12 words"));
    EXPECT_TRUE(accessible->text(QAccessible::Description).contains("3 words"));
}

TEST_F(ChartsTest, NarrowDayChartsKeepBarsOfAtLeastOnePixel) {
    PMKDayChartView chart;
    chart.setTotals(QList<quint64>(24, 5));
    for (int width : {0, 10, 23, 24, 30, 47, 48, 480}) {
        chart.resize(width, 30);
        for (quint64 hour : {0u, 23u}) {
            const QRectF bar = chart.barRect(hour);
            EXPECT_GE(bar.width(), 1.0) << "width " << width;
            EXPECT_TRUE(std::isfinite(bar.x()) && std::isfinite(bar.height())) << "width " << width;
        }
        // Nothing throws or divides by zero when the pointer crosses it.
        EXPECT_NO_FATAL_FAILURE(chart.hourAt(QPointF(width / 2.0, 5)));
    }
    chart.resize(480, 30);
    EXPECT_NEAR(chart.barRect(0).width(), 19.0, 0.01); // 19/20 of a 20-pixel column
}

TEST_F(ChartsTest, TheHourPopupShowsTheHourItsTotalAndANoticeWithoutWords) {
    PMKHourChartViewController popup;
    const auto day = dayWithWords();
    popup.displayAppCounts(*day, 10);
    EXPECT_EQ(popup.totalLabel()->text(), "9");
    // The hour named as the history names it: from its start to its end.
    EXPECT_EQ(popup.hourLabel()->text(), PMKHourChartViewController::hourRange(10, QLocale()));
    EXPECT_TRUE(popup.hourLabel()->text().startsWith(PMKHourChartViewController::timeOfDay(10)));
    EXPECT_TRUE(popup.hourLabel()->text().endsWith(PMKHourChartViewController::timeOfDay(11)));
    EXPECT_FALSE(PMKHourChartViewController::timeOfDay(14).contains("00:00")) << "no seconds";
    EXPECT_EQ(popup.plotData().size(), 1u);
    EXPECT_FALSE(popup.noDataLabel()->isVisibleTo(&popup));

    popup.displayAppCounts(*day, 3);
    EXPECT_TRUE(popup.hasNoData());
    EXPECT_EQ(popup.totalLabel()->text(), "0");
    EXPECT_TRUE(popup.noDataLabel()->isVisibleTo(&popup));
    EXPECT_FALSE(popup.chartArea()->isVisibleTo(&popup));
}

TEST_F(ChartsTest, TheRingHasTheGivenProportions) {
    PMKPieChartView pie;
    pie.resize(202, 302);
    EXPECT_DOUBLE_EQ(pie.radius(), 70.0);
    EXPECT_DOUBLE_EQ(pie.innerRadius(), 17.5);
}

} // namespace
