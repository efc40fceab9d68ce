#include "Analytics/Module/AnalyticsModule.h"
#include "Analytics/Window/AnalyticsWindowController.h"
#include "Analytics/Window/AppScoresViewController.h"
#include "Analytics/Window/AppTableModel.h"
#include "Analytics/Window/AppTableViewController.h"
#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Shell/Charts/PMKDayChartView.h"
#include "Penmark/Shell/Charts/PMKHourChartViewController.h"
#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"
#include "Penmark/Shell/Digest/DigestViewController.h"
#include "Penmark/Shell/DigestViews/PMKApplicationChooser.h"
#include "Penmark/Shell/DigestViews/PMKTotalsViewController.h"
#include "Penmark/Shell/History/PMKShowHistory.h"
#include "Penmark/Shell/Preferences/ShowPreferences.h"
#include "Platform/Appearance/ReadableSecondaryText.h"
#include "Platform/Appearance/VisibleCheckBoxStyle.h"
#include "Platform/Appearance/VisibleMarks.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Analytics/AnalyticsFakes.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"
#include "tests/Support/ActiveWindow.h"
#include "tests/Support/QtPrinters.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsTextItem>
#include <QHash>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A text as drawn: where it is and how far its darkest or lightest pixel stands from its background.
struct Reading {
    QString text;
    double contrast = 0;
};

// Measures every visible, enabled label of the window in the window's picture: the colour that fills
// most of the label's rectangle is its background, the pixel of most contrast to it is the text.
std::vector<Reading> labelContrasts(QWidget& window) {
    QCoreApplication::sendPostedEvents();
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    std::vector<Reading> readings;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || !label->isEnabled() || label->text().trimmed().isEmpty() ||
            label->width() < 4 || label->height() < 4) {
            continue;
        }
        const QRect logical(label->mapTo(&window, QPoint(0, 0)), label->size());
        const QRect area =
            QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize()) &
            picture.rect();
        QHash<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                ++counts[picture.pixel(x, y)];
            }
        }
        if (counts.isEmpty()) {
            continue;
        }
        QRgb background = counts.begin().key();
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (it.value() > counts.value(background)) {
                background = it.key();
            }
        }
        double most = 1;
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            most = std::max(most, ReadableSecondaryText::contrast(QColor(it.key()), QColor(background)));
        }
        readings.push_back(
            {label->objectName() + QStringLiteral(" \"") + label->text().left(40) + QLatin1Char('"'), most});
    }
    return readings;
}

// The most common colour of an area of the picture, and the greatest contrast of any pixel in it to that
// colour.
std::pair<QRgb, double> backgroundAndContrast(const QImage& picture, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[picture.pixel(x, y)];
        }
    }
    QRgb background = counts.isEmpty() ? 0 : counts.begin().key();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() > counts.value(background)) {
            background = it.key();
        }
    }
    double most = 1;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        most = std::max(most, ReadableSecondaryText::contrast(QColor(it.key()), QColor(background)));
    }
    return {background, most};
}

// Expects every unticked box of the window to stand out from the window around it.
void expectUntickedBoxesShow(QWidget& window, const QString& name) {
    const QImage picture = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    int measured = 0;
    for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (!box->isVisibleTo(&window) || box->isChecked()) {
            continue;
        }
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        // The indicator with a margin of window around it, which is the background measured against.
        const QRect logical(box->mapTo(&window, indicator.topLeft()) - QPoint(3, 3),
                            indicator.size() + QSize(6, 6));
        const QRect area(logical.topLeft() * ratio, logical.size() * ratio);
        const auto [background, contrast] = backgroundAndContrast(picture, area & picture.rect());
        static_cast<void>(background);
        EXPECT_GE(contrast, VisibleCheckBoxStyle::leastContrast)
            << name.toStdString() << ": " << box->text().toStdString();
        ++measured;
    }
    EXPECT_GT(measured, 0) << name.toStdString();
}

// This run's name: the test program's, so that each desktop keeps its own pictures.
QString variant() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void keep(QWidget& window, const QString& name) {
    QCoreApplication::sendPostedEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + variant() + QLatin1Char('-') + name +
                                   QStringLiteral(".png")));
}

// Keeps the window's picture and expects every label in it to read; answers how many were measured.
std::size_t expectReadable(QWidget& window, const QString& name) {
    keep(window, name);
    const auto readings = labelContrasts(window);
    for (const auto& reading : readings) {
        EXPECT_GE(reading.contrast, ReadableSecondaryText::leastContrast)
            << name.toStdString() << ": " << reading.text.toStdString();
    }
    return readings.size();
}

// The controls Tab should reach in the window: shown, enabled, taking focus by Tab.
QSet<QWidget*> tabStops(QWidget& window) {
    QSet<QWidget*> stops;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Of a group of radio buttons, Tab reaches the chosen one; the arrow keys choose among them.
        const auto* radio = qobject_cast<QRadioButton*>(widget);
        if (widget->isVisibleTo(&window) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->focusProxy() == nullptr && (radio == nullptr || radio->isChecked())) {
            stops.insert(widget);
        }
    }
    return stops;
}

// Walks Tab from the window's first control until focus comes back to it, then Shift+Tab the same way
// back: no control holds the keyboard (a table's cells, a list's rows), and every control is reached.
void expectTabWalksThroughAndBack(QWidget& window, const QString& name) {
    makeWindowActive(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << name.toStdString();
    const QSet<QWidget*> stops = tabStops(window);
    ASSERT_FALSE(stops.isEmpty()) << name.toStdString();
    QWidget* first = window.nextInFocusChain();
    while (!stops.contains(first)) {
        first = first->nextInFocusChain();
    }
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first) << name.toStdString();
    QList<QWidget*> forth{first};
    for (int step = 0; step < 2 * stops.size() + 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == first) {
            break;
        }
        forth << QApplication::focusWidget();
    }
    EXPECT_EQ(QApplication::focusWidget(), first) << name.toStdString() << ": Tab never came back";
    QStringList missed;
    for (QWidget* stop : stops) {
        if (!forth.contains(stop)) {
            missed << stop->metaObject()->className() + QStringLiteral(" ") + stop->objectName();
        }
    }
    EXPECT_TRUE(missed.isEmpty()) << name.toStdString() << ": Tab never reached "
                                  << missed.join(", ").toStdString();
    // Every stop is shown and says what it is: no frame or filler without a name.
    for (QWidget* stop : forth) {
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(stop);
        const QString spoken = read != nullptr ? read->text(QAccessible::Name).trimmed() : QString();
        EXPECT_TRUE(stop->isVisible()) << name.toStdString() << ": " << stop->objectName().toStdString();
        EXPECT_FALSE(spoken.isEmpty())
            << name.toStdString() << ": an unnamed stop, " << stop->metaObject()->className() << " "
            << stop->objectName().toStdString();
    }
    QList<QWidget*> back;
    for (qsizetype step = 0; step < forth.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.prepend(QApplication::focusWidget());
    }
    EXPECT_EQ(back, forth) << name.toStdString() << ": Shift+Tab does not walk the same way back";
}

// Ctrl+W closes the window whatever keys the desktop's theme gives its Close.
void expectCtrlWCloses(QWidget& window, const QString& name) {
    makeWindowActive(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << name.toStdString();
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window;
    QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible()) << name.toStdString() << ": Ctrl+W left it open";
}

// A screen reader meets the window as a frame named by its title.
void expectReadAsFrame(QWidget& window, const QString& name) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(read, nullptr) << name.toStdString();
    EXPECT_EQ(read->role(), QAccessible::Window) << name.toStdString();
    EXPECT_EQ(read->text(QAccessible::Name), window.windowTitle()) << name.toStdString();
}

// What a screen reader says of the widget: its name and description.
QString readAloud(QWidget* widget) {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
    return read == nullptr
               ? QString()
               : read->text(QAccessible::Name) + QStringLiteral(" / ") + read->text(QAccessible::Description);
}

// The locale of this run's desktop: German where the run says so, else American English.
QLocale runLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::German ? system : QLocale(QLocale::English, QLocale::UnitedStates);
}

PMKApplicationRef app(const QString& identifier, const QString& name) {
    return PMKApplication::application(
        name, PMKApplicationId(identifier),
        PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)), identifier));
}

QVariantMap element(const QString& identifier, quint64 words, int hour) {
    QVariantList counts;
    for (int slot = 0; slot < 24; ++slot) {
        counts.append(slot == hour ? words : quint64{0});
    }
    return {{"id", identifier}, {"counts", counts}};
}

class PlainTextExtensions : public PlainTextExtensionsModule {
public:
    QStringList currentPlainTextFileExtensions() override { return {"md", "txt"}; }
    QStringList reservedFileExtensions() override { return {"rtf", "doc", "docx"}; }
    void updateSupportedPlainTextFileExtensions(const QStringList&, RequiredExtensionsHandler) override {}
};

class NoUpdater : public Updater {
public:
    QUrl feedURL() const override { return {}; }
    void setFeedURL(const QUrl&) override {}
};

// Each run names its cases after its desktop.
#ifndef APPEARANCE_FIXTURE
#define APPEARANCE_FIXTURE LightDesktopAppearanceTest
#endif

class APPEARANCE_FIXTURE : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ShellTestSupport::ensureApplication();
        // As the program does at its start.
        static ReadableSecondaryText readable(*qApp);
        VisibleCheckBoxStyle::install();
    }
};

TEST_F(APPEARANCE_FIXTURE, TheDesktopGivesThePaletteThisRunIsFor) {
    const bool darkDesktop = qgetenv("QT_QPA_PLATFORMTHEME") == "qt6ct";
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).lightness() < 128, darkDesktop)
        << "the platform theme did not supply its colour scheme";
    const QPalette palette = QApplication::palette();
    EXPECT_GE(ReadableSecondaryText::contrast(palette.color(QPalette::PlaceholderText),
                                              palette.color(QPalette::Window)),
              ReadableSecondaryText::leastContrast);
}

TEST_F(APPEARANCE_FIXTURE, DigestTextsRead) {
    const auto writer = ShellTestSupport::application("writer", "Writer");
    const auto notes = ShellTestSupport::application("notes", "Notes", Qt::darkYellow);
    const auto scores = std::vector{ShellTestSupport::score(writer, {{9, 1200}, {10, 340}}),
                                    ShellTestSupport::score(notes, {{10, 80}})};
    PMKDayCountDataBuilder builder;
    builder.setAppCountsToApplicationScores(scores);
    builder.setDayFragmentsToApplicationScores(scores);
    DigestViewController digest(nullptr, {});
    digest.displayDayCountData(builder.build());
    digest.displayAllApplicationsTotal(2345);
    digest.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&digest));
    EXPECT_GE(expectReadable(digest, QStringLiteral("digest")), 3u);
    // The list of watched applications is named, and its columns say what they hold.
    QTableView* list = digest.findChild<QTableView*>(QStringLiteral("appScoresTableView"));
    ASSERT_NE(list, nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Watched applications"));
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->columnDescription(0), QStringLiteral("Application"));
    EXPECT_EQ(table->tableInterface()->columnDescription(1), QStringLiteral("Words today"));

    // The hour's details, opened from the keyboard on the chart: the pie and its legend.
    PMKDayChartView* chart = digest.totalsViewController()->dayChartController().hostingView();
    ASSERT_NE(chart, nullptr);
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Right);
    QTest::keyClick(chart, Qt::Key_Return);
    PMKHourChartViewController* hour = digest.totalsViewController()->hourChartViewController();
    ASSERT_TRUE(hour->isVisible());
    EXPECT_EQ(hour->legendTexts(), (QStringList{"Writer\t340 words", "Notes\t80 words"}));
    EXPECT_GE(expectReadable(*hour, QStringLiteral("digest-hour")), 4u);
    // Its rows are read by their applications' names, never by their numbers.
    QTest::keyClick(chart, Qt::Key_Escape);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(table->tableInterface()->rowDescription(row),
                  list->model()->index(row, 0).data().toString());
    }
    expectTabWalksThroughAndBack(digest, QStringLiteral("digest"));
}

TEST_F(APPEARANCE_FIXTURE, HistoryTextsRead) {
    QTemporaryDir dir;
    auto repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), dir.filePath("Penmark"));
    ASSERT_TRUE(repositories->applicationRepository()->saveApplications(
        {app("org.example.Notes", "Notes"), app("org.example.Editor", "Editor")}));
    const auto store = [&repositories](const QDate& day, const QVariantList& elements) {
        return repositories->dataStoreWithFileName(PMKRecordFileName::appRecords)
            ->store({{day.toString(Qt::ISODate), elements}});
    };
    ASSERT_TRUE(store(QDate(2021, 3, 5),
                      {element("org.example.Notes", 3000, 9), element("org.example.Editor", 1200, 14)}));
    ASSERT_TRUE(store(QDate(2021, 3, 7), {element("org.example.Notes", 12, 22)}));
    PMKShowHistory history(repositories, std::make_shared<MBXCalendarSupplier>(MBXCalendar(), runLocale()));
    history.showHistoryWindow();
    auto* window = history.historyWindowController();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    history.historyWindowController()->calendar()->selectDate(QDate(2021, 3, 5));
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << area.width() << "x" << area.height();
    EXPECT_GE(expectReadable(*window, QStringLiteral("history")), 3u);
    // Every week of the month is in sight, the last (which holds the 29th to the 31st) too.
    auto* days = history.historyWindowController()->calendar()->grid()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    const int lastRow = days->model()->rowCount() - 1;
    const QRect lastWeek(0, days->rowViewportPosition(lastRow), days->viewport()->width(),
                         days->rowHeight(lastRow));
    EXPECT_TRUE(days->viewport()->visibleRegion().contains(lastWeek))
        << "the last week is cut: " << days->viewport()->visibleRegion().boundingRect().height() << " of "
        << lastWeek.bottom() + 1;
    expectReadAsFrame(*window, QStringLiteral("history"));
    // The totals drawn in the calendar's cells are read with their days.
    const QString calendar =
        readAloud(history.historyWindowController()->calendar()->findChild<QTableView*>());
    EXPECT_TRUE(calendar.contains(runLocale().toString(4200) + QStringLiteral(" words")) &&
                calendar.contains(QStringLiteral("12 words")))
        << calendar.toStdString();
    expectTabWalksThroughAndBack(*window, QStringLiteral("history"));
    expectCtrlWCloses(*window, QStringLiteral("history"));
}

TEST_F(APPEARANCE_FIXTURE, StatisticsTextsRead) {
    using namespace AnalyticsTesting;
    FakeRecords records;
    FakeFileViewer viewer;
    const QDate first(2021, 3, 1);
    for (int d = 0; d < 17; ++d) {
        records.add("org.example.Notes", "Notes", Day(first.addDays(d)), (d * 37) % 300);
        records.add("org.example.Editor", "Editor", Day(first.addDays(d)), (d * 53) % 120);
    }
    Analytics::AnalyticsModule module{records, records, berlin(), viewer, [] {
                                          return QDateTime(QDate(2021, 3, 17), QTime(10, 0),
                                                           berlin().timeZone());
                                      }};
    module.showAnalytics(Analytics::DayRange(Day(first), Day(first.addDays(16))));
    auto& window = module.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // An unticked application is dimmed, yet still read.
    auto& table = *window.appTableViewController()->model();
    ASSERT_TRUE(table.setData(table.index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    const QRect area = window.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window.frameGeometry())) << area.width() << "x" << area.height();
    // The chart is built again once a change of palette or size settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.appScoresViewController()->isSettling(); }, 30000));
    EXPECT_GE(expectReadable(window, QStringLiteral("statistics")), 3u);
    // Once in the applications' table, Tab leaves it; so it does when the window opens again with the
    // focus left there.
    window.appTableViewController()->findChild<QWidget*>(QStringLiteral("appTable"))->setFocus();
    expectReadAsFrame(window, QStringLiteral("statistics"));
    // Each figure is read with its caption, the chart with its days' words.
    const QString total = readAloud(window.findChild<QLabel*>(QStringLiteral("totalWordsLabel")));
    EXPECT_TRUE(total.startsWith(QStringLiteral("Words in total: "))) << total.toStdString();
    const QString best = readAloud(window.findChild<QLabel*>(QStringLiteral("highestPerformanceValueLabel")));
    EXPECT_TRUE(best.startsWith(QStringLiteral("Most words in a day: "))) << best.toStdString();
    EXPECT_TRUE(
        readAloud(window.findChild<QWidget*>(QStringLiteral("scoresChart"))).contains(QStringLiteral(": ")));
    expectTabWalksThroughAndBack(window, QStringLiteral("statistics"));
    expectCtrlWCloses(window, QStringLiteral("statistics"));
}

// The chart's marks measured in the picture as drawn: the digest's tallest bar and the statistics line
// against the colour they stand on, at least 3:1.
TEST_F(APPEARANCE_FIXTURE, ChartMarksStandOutFromTheirBackground) {
    const auto writer = ShellTestSupport::application("writer", "Writer");
    const auto scores = std::vector{ShellTestSupport::score(writer, {{9, 1200}, {10, 340}})};
    PMKDayCountDataBuilder builder;
    builder.setAppCountsToApplicationScores(scores);
    builder.setDayFragmentsToApplicationScores(scores);
    DigestViewController digest(nullptr, {});
    digest.displayDayCountData(builder.build());
    digest.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&digest));
    PMKDayChartView* bars = digest.totalsViewController()->dayChartController().hostingView();
    ASSERT_NE(bars, nullptr);
    const QImage drawn = bars->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = drawn.devicePixelRatio();
    const QRectF tallest = bars->barRect(9);
    const QColor bar = drawn.pixelColor((tallest.center() * ratio).toPoint());
    const auto [background, unused] = backgroundAndContrast(drawn, drawn.rect());
    static_cast<void>(unused);
    EXPECT_GE(ReadableSecondaryText::contrast(bar, QColor(background)), VisibleMarks::leastContrast)
        << "the digest's bars " << bar.name().toStdString() << " on "
        << QColor(background).name().toStdString();

    using namespace AnalyticsTesting;
    FakeRecords records;
    FakeFileViewer viewer;
    const QDate first(2021, 3, 1);
    for (int d = 0; d < 10; ++d) {
        records.add("org.example.Notes", "Notes", Day(first.addDays(d)), 100 + (d % 2) * 200);
    }
    Analytics::AnalyticsModule module{records, records, berlin(), viewer, [] {
                                          return QDateTime(QDate(2021, 3, 17), QTime(10, 0),
                                                           berlin().timeZone());
                                      }};
    module.showAnalytics(Analytics::DayRange(Day(first), Day(first.addDays(9))));
    auto& window = module.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The chart is built again once a change of palette or size settled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.appScoresViewController()->isSettling(); }, 30000));
    QChartView* chart = window.findChild<QChartView*>(QStringLiteral("scoresChart"));
    ASSERT_NE(chart, nullptr);
    auto* series = qobject_cast<QLineSeries*>(chart->chart()->series().value(0));
    ASSERT_NE(series, nullptr);
    const QImage plot = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto [plotBackground, most] = backgroundAndContrast(plot, plot.rect());
    static_cast<void>(most);
    const QColor line = series->pen().color();
    bool drawnInIt = false;
    for (int y = 0; y < plot.height() && !drawnInIt; ++y) {
        for (int x = 0; x < plot.width() && !drawnInIt; ++x) {
            drawnInIt = plot.pixel(x, y) == line.rgb();
        }
    }
    EXPECT_TRUE(drawnInIt) << "the line is drawn in " << line.name().toStdString();
    EXPECT_GE(ReadableSecondaryText::contrast(line, QColor(plotBackground)), VisibleMarks::leastContrast)
        << "the chart's line " << line.name().toStdString() << " on "
        << QColor(plotBackground).name().toStdString();
    window.close();
}

// The statistics chart over a week, a month, a year and two years: every day label whole, the year where it
// changes, a dot per day only over a few dozen days; the pictures are kept.
TEST_F(APPEARANCE_FIXTURE, ChartLabelsReadOverEveryRange) {
    using namespace AnalyticsTesting;
    FakeRecords records;
    FakeFileViewer viewer;
    const QDate last(2026, 12, 17);
    for (int d = 0; d < 731; ++d) {
        records.add("org.example.Notes", "Notes", Day(last.addDays(-d)), 200 + (d * 37) % 900);
    }
    Analytics::AnalyticsModule module{records, records, berlin(), viewer, [&last] {
                                          return QDateTime(last.addDays(1), QTime(10, 0),
                                                           berlin().timeZone());
                                      }};
    for (const int days : {7, 31, 365, 731}) {
        SCOPED_TRACE(days);
        module.showAnalytics(Analytics::DayRange(Day(last.addDays(1 - days)), Day(last)));
        auto& window = module.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.appScoresViewController()->isSettling(); }, 30000));
        QChartView* chart = window.findChild<QChartView*>(QStringLiteral("scoresChart"));
        ASSERT_NE(chart, nullptr);
        auto* series = qobject_cast<QLineSeries*>(chart->chart()->series().value(0));
        ASSERT_NE(series, nullptr);
        // A point a day while days can be told apart; over a year, a point a week or a month holding
        // their words.
        double drawn = 0;
        for (const QPointF& point : series->points()) {
            drawn += point.y();
        }
        double typed = 0;
        for (int d = 0; d < days; ++d) {
            typed += 200 + (d * 37) % 900;
        }
        EXPECT_EQ(drawn, typed);
        if (days <= 31) {
            ASSERT_EQ(series->count(), days);
        } else {
            EXPECT_LE(series->count(), days / 7 + 1);
        }
        EXPECT_EQ(series->pointsVisible(), series->count() <= 45);
        QStringList labels;
        for (QGraphicsItem* item : chart->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text != nullptr && text->isVisible()) {
                labels << text->toPlainText();
            }
        }
        for (const QString& label : labels) {
            EXPECT_FALSE(label.contains(QStringLiteral("...")) || label.contains(QChar(0x2026)))
                << "cut: " << label.toStdString();
        }
        const auto axis = chart->chart()->axes(Qt::Horizontal);
        ASSERT_EQ(axis.size(), 1);
        const QStringList categories = static_cast<QCategoryAxis*>(axis.front())->categoriesLabels();
        EXPECT_GE(categories.size(), 2);
        if (days > 365) {
            const bool yearShown =
                std::any_of(categories.begin(), categories.end(),
                            [](const QString& label) { return label.contains(QStringLiteral("2026")); });
            EXPECT_TRUE(yearShown) << categories.join(" | ").toStdString();
        }
        keep(window, QStringLiteral("statistics-%1-days").arg(days));
    }
    module.window().close();
}

TEST_F(APPEARANCE_FIXTURE, PreferencesTextsRead) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    PlainTextExtensions module;
    auto defaults = std::make_shared<UserDefaults>(home.filePath("Penmark.conf"));
    auto center = NotificationCenter::create();
    const PenmarkSettings settings(defaults);
    ShowPreferences preferences(
        module, settings, center,
        LoginItem(QStringLiteral("/opt/penmark/penmark"), LoginItem::standardAutostartFolder()),
        std::make_unique<UpdateFeedSettings>(
            settings,
            Infos{QVariantMap{{"PMKUpdateChannelURLRelease", "https://updates.penmark.test/release.xml"},
                              {"PMKUpdateChannelURLBeta", "https://updates.penmark.test/beta.xml"}}},
            std::make_unique<PMKChangeUpdateFeed>(std::make_shared<NoUpdater>())),
        [](const QStringList&, QWidget*) {});
    preferences.showPreferences();
    auto& window = preferences.preferencesController().preferencesWindowController();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // "Start Penmark when you log in" is unticked at first.
    window.selectPane(QStringLiteral("prefs.general"));
    expectUntickedBoxesShow(window, QStringLiteral("preferences"));
    std::size_t measured = 0;
    for (const QString pane : {"prefs.general", "prefs.monitoring", "prefs.update"}) {
        window.selectPane(pane);
        measured += expectReadable(window, QStringLiteral("preferences-") + pane.mid(6));
    }
    EXPECT_GE(measured, 2u) << "the hints of the files and update panes";
    for (const QString pane : {"prefs.general", "prefs.monitoring", "prefs.update"}) {
        window.selectPane(pane);
        expectTabWalksThroughAndBack(window, QStringLiteral("preferences-") + pane.mid(6));
        expectReadAsFrame(window, QStringLiteral("preferences-") + pane.mid(6));
    }
    // Each pane is reached by Tab and opened by Space, and the window is titled by the pane it shows.
    window.selectPane(QStringLiteral("prefs.general"));
    for (const QString pane : {"prefs.monitoring", "prefs.update"}) {
        auto* button = window.findChild<QAbstractButton*>(QStringLiteral("pane.") + pane);
        ASSERT_NE(button, nullptr);
        window.findChild<QAbstractButton*>(QStringLiteral("pane.prefs.general"))
            ->setFocus(Qt::TabFocusReason);
        QStringList walked;
        for (int step = 0; step < 30 && QApplication::focusWidget() != button; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        ASSERT_EQ(QApplication::focusWidget(), button)
            << pane.toStdString() << ": " << walked.join(", ").toStdString();
        QTest::keyClick(button, Qt::Key_Space);
        EXPECT_EQ(window.selectedPaneIdentifier(), pane);
        EXPECT_EQ(window.windowTitle(), button->accessibleName() + QStringLiteral(" - ") +
                                            QGuiApplication::applicationDisplayName());
    }
    EXPECT_EQ(window.findChild<QAbstractButton*>(QStringLiteral("pane.prefs.monitoring"))->accessibleName(),
              QStringLiteral("Plain Text"));
    expectCtrlWCloses(window, QStringLiteral("preferences"));
    qunsetenv("XDG_CONFIG_HOME");
}

TEST_F(APPEARANCE_FIXTURE, TheApplicationChooserIsPictured) {
    QTemporaryDir data;
    QDir(data.path()).mkpath("applications");
    const auto write = [&data](const QString& name, const QByteArray& contents) {
        QFile file(data.filePath("applications/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    };
    write("org.example.Editor.desktop", "[Desktop Entry]\nType=Application\nName=Text Editor\nExec=e\n");
    write("org.example.Notes.desktop", "[Desktop Entry]\nType=Application\nName=Notes\nExec=n\n");
    const QByteArray previous = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", data.path().toUtf8());
    PMKApplicationChooser chooser;
    qputenv("XDG_DATA_DIRS", previous);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    EXPECT_EQ(chooser.list()->count(), 2);
    keep(chooser, QStringLiteral("select-app"));
    expectTabWalksThroughAndBack(chooser, QStringLiteral("select-app"));
}

} // namespace
