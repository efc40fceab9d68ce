#include "Analytics/Module/AnalyticsModule.h"
#include "Analytics/Window/AggregatesViewController.h"
#include "Analytics/Window/AnalyticsWindowController.h"
#include "Analytics/Window/AppScoresViewController.h"
#include "Analytics/Window/AppTableModel.h"
#include "Analytics/Window/AppTableViewController.h"
#include "Analytics/Window/DateRangeViewController.h"
#include "Analytics/Window/ExportSheet.h"
#include "Analytics/Window/HiddenDividerSplitter.h"
#include "AnalyticsFakes.h"
#include "Platform/DateRangePicker/DateRangePicker.h"
#include "Platform/LocaleDates/LocaleDates.h"
#include "tests/Support/ThreadSanitizer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QChartView>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace AnalyticsTesting;

const DayRange lastEightDays{Day(2021, 3, 10), Day(2021, 3, 17)};

class AnalyticsWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        if (!qApp) {
            new QApplication(argc, argv);
        }
    }

    AnalyticsWindowTest() {
        records.add("org.example.Notes", "Notes", Day(2021, 3, 12), 300);
        records.add("org.example.Notes", "Notes", Day(2021, 3, 17), 20);
        records.add("org.example.Editor", "Editor", Day(2021, 3, 12), 7);
    }

    QString label(const char* name) const { return window().findChild<QLabel*>(name)->text(); }
    AnalyticsWindowController& window() const { return module.window(); }
    AppTableModel& table() const { return *window().appTableViewController()->model(); }
    QLineSeries* series() const {
        auto* chart = window().appScoresViewController()->hostingView()->chart();
        return chart && !chart->series().isEmpty() ? qobject_cast<QLineSeries*>(chart->series().first())
                                                   : nullptr;
    }

    FakeRecords records;
    FakeFileViewer viewer;
    // The picker starts on today alone, not on the range the window opens with.
    Analytics::AnalyticsModule module{records, records, berlin(), viewer, [] {
                                          return QDateTime(QDate(2021, 3, 17), QTime(10, 0),
                                                           berlin().timeZone());
                                      }};
};

TEST_F(AnalyticsWindowTest, TheFirstShowingFillsTableChartAndFiguresWithoutARangeEvent) {
    EXPECT_FALSE(window().dateRangeViewController()->shareButton()->isEnabled());
    module.showAnalytics(lastEightDays);

    EXPECT_EQ(records.countFetches, 1);
    EXPECT_EQ(records.scoreFetches, 1);
    ASSERT_EQ(table().rowCount(), 2);
    EXPECT_EQ(table().data(table().index(0, 0), Qt::DisplayRole).toString(), "Editor");
    EXPECT_EQ(table().data(table().index(1, 1), Qt::DisplayRole).toString(), "320");
    ASSERT_NE(series(), nullptr);
    EXPECT_EQ(series()->count(), 8);
    EXPECT_EQ(series()->at(2).y(), 307.0);
    // The chart says its figures to screen readers, a day with its words at a time.
    const QString figures = window().appScoresViewController()->hostingView()->accessibleDescription();
    EXPECT_EQ(figures.count(';'), 7) << figures.toStdString();
    EXPECT_TRUE(figures.contains(LocaleDates::format(QDate(2021, 3, 12), LocaleDates::Form::dayMonthAndYear) +
                                 ": 307"))
        << figures.toStdString();
    EXPECT_EQ(label("periodLabel"), "8");
    EXPECT_EQ(label("totalWordsLabel"), "327");
    EXPECT_EQ(label("averageDailyWordsLabel"), "40");
    EXPECT_EQ(label("highestPerformanceValueLabel"), "307");
    auto* picker = window().findChild<DateRangePicker*>("rangePicker");
    EXPECT_EQ(picker->startDate(), QDate(2021, 3, 10));
    EXPECT_EQ(picker->endDate(), QDate(2021, 3, 17));
    EXPECT_TRUE(window().dateRangeViewController()->shareButton()->isEnabled());
}

TEST_F(AnalyticsWindowTest, UntickingARowLeavesItsWordsOutOfChartAndFigures) {
    module.showAnalytics(lastEightDays);
    QAbstractItemModelTester tester(&table(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(table().setData(table().index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(table().data(table().index(1, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_EQ(table().data(table().index(1, 1), Qt::DisplayRole).toString(), "320");
    EXPECT_EQ(label("totalWordsLabel"), "7");
    EXPECT_EQ(series()->at(2).y(), 7.0);
    EXPECT_EQ(records.countFetches, 1);
}

TEST_F(AnalyticsWindowTest, AHeaderClickSortsTheTableAndUntickedRowsAreDimmed) {
    module.showAnalytics(lastEightDays);
    QTableView* view = window().appTableViewController()->tableView();
    QAbstractItemModel* shown = view->model();
    QAbstractItemModelTester tester(shown, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto names = [&] {
        QStringList result;
        for (int row = 0; row < shown->rowCount(); ++row) {
            result << shown->index(row, 0).data().toString();
        }
        return result;
    };
    EXPECT_EQ(names(), (QStringList{"Editor", "Notes"}));
    QHeaderView* header = view->horizontalHeader();
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickHeader(AppTableModel::wordsColumn);
    const QStringList byWords = names();
    // Counts sort most first at the first click; the rows read by their names.
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(byWords, (QStringList{"Notes", "Editor"}));
    EXPECT_EQ(shown->headerData(0, Qt::Vertical).toString(), "Notes");
    clickHeader(AppTableModel::wordsColumn);
    EXPECT_EQ(names().size(), 2);
    EXPECT_NE(names(), byWords) << "a second click turns the order round";
    EXPECT_EQ(shown->index(0, 1).data().toString(),
              header->sortIndicatorOrder() == Qt::DescendingOrder ? "320" : "7");

    // Unticked, a row's texts take the palette's secondary text colour, which still reads.
    const QModelIndex editor = shown->match(shown->index(0, 0), Qt::DisplayRole, "Editor").value(0);
    ASSERT_TRUE(editor.isValid());
    EXPECT_FALSE(editor.data(Qt::ForegroundRole).isValid());
    ASSERT_TRUE(shown->setData(editor, Qt::Unchecked, Qt::CheckStateRole));
    const QModelIndex unticked = shown->match(shown->index(0, 0), Qt::DisplayRole, "Editor").value(0);
    EXPECT_EQ(unticked.data(Qt::ForegroundRole).value<QBrush>().color(),
              QGuiApplication::palette().color(QPalette::PlaceholderText));
    EXPECT_EQ(label("totalWordsLabel"), "320");
}

TEST_F(AnalyticsWindowTest, TheWindowOpensInsideTheScreenAndEscapeClosesIt) {
    module.showAnalytics(lastEightDays);
    QWidget& shown = window();
    const QRect area = shown.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(QRect(shown.pos(), shown.size()))) << area.width() << "x" << area.height();
    EXPECT_LE(shown.minimumHeight(), 600 - 24 - 34);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &shown,
                    Qt::Key_Escape);
    EXPECT_FALSE(shown.isVisible());
}

TEST_F(AnalyticsWindowTest, DividersHaveNoThicknessAndCannotBeDragged) {
    const auto splitters = window().findChildren<HiddenDividerSplitter*>();
    ASSERT_EQ(splitters.size(), 2);
    for (HiddenDividerSplitter* splitter : splitters) {
        EXPECT_EQ(splitter->handleWidth(), 0);
        EXPECT_FALSE(splitter->handle(1)->isEnabled());
    }
}

TEST_F(AnalyticsWindowTest, SpaceTicksTheCurrentRow) {
    module.showAnalytics(lastEightDays);
    QTableView* view = window().appTableViewController()->tableView();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(label("totalWordsLabel"), "7");
    QTest::keyClick(view, Qt::Key_Space);
    EXPECT_EQ(label("totalWordsLabel"), "327");
}

TEST_F(AnalyticsWindowTest, PickingDaysAndShowingAgainFetchTheNewRangeAndKeepUntickedApplications) {
    module.showAnalytics(lastEightDays);
    ASSERT_TRUE(table().setData(table().index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    window().findChild<QDateEdit*>("startDateEdit")->setDate(QDate(2021, 3, 12));
    EXPECT_EQ(label("periodLabel"), "6");
    EXPECT_EQ(label("totalWordsLabel"), "320");

    window().close();
    module.showAnalytics(DayRange(Day(2021, 3, 12)));
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(label("periodLabel"), "1");
    EXPECT_EQ(label("totalWordsLabel"), "300");
    EXPECT_EQ(table().data(table().index(0, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
}

TEST_F(AnalyticsWindowTest, ExportingWritesTheFileAndShowsIt) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    QTemporaryDir dir;
    const QString path = dir.filePath("words.csv");
    module.showAnalytics(DayRange(Day(2021, 3, 12)));
    window().dateRangeViewController()->shareButton()->click();
    auto* sheet = window().findChild<QFileDialog*>("exportSheet");
    ASSERT_NE(sheet, nullptr);
    // It starts in Documents (home without one) with a name that says the range.
    EXPECT_EQ(sheet->directory().absolutePath(), QDir(ExportSheet::startFolder()).absolutePath());
    EXPECT_TRUE(sheet->selectedFiles().value(0).endsWith("Penmark 2021-03-12.csv"))
        << sheet->selectedFiles().value(0).toStdString();
    emit sheet->fileSelected(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "2021-03-12,307");
    EXPECT_EQ(viewer.revealed, std::vector<QString>{path});
    EXPECT_EQ(window().findChild<QMessageBox*>("exportedFileNote"), nullptr);

    // xdg-open started, then found nothing that opens folders (status 3): the window says where it went.
    ASSERT_TRUE(viewer.lastNotShown);
    viewer.lastNotShown();
    auto* late = window().findChild<QMessageBox*>("exportedFileNote");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->informativeText(), path);
    late->close();
    delete late;

    // Without a file manager, the window says where the file went.
    viewer.hasFileManager = false;
    emit sheet->fileSelected(path);
    auto* note = window().findChild<QMessageBox*>("exportedFileNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->informativeText(), path);
    note->close();
    sheet->reject();
}

TEST(ExportSheetTest, SuggestsANameCarryingTheRange) {
    EXPECT_EQ(ExportSheet::suggestedFileName(QDate(2021, 3, 10), QDate(2021, 3, 17)),
              "Penmark 2021-03-10 to 2021-03-17.csv");
    EXPECT_EQ(ExportSheet::suggestedFileName(QDate(2021, 3, 12), QDate(2021, 3, 12)),
              "Penmark 2021-03-12.csv");
}

TEST_F(AnalyticsWindowTest, AFailedExportIsReportedWithItsReason) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    module.showAnalytics(lastEightDays);
    window().dateRangeViewController()->shareButton()->click();
    auto* sheet = window().findChild<QFileDialog*>("exportSheet");
    ASSERT_NE(sheet, nullptr);
    emit sheet->fileSelected("/proc/no-such-folder/words.csv");
    auto* alert = window().findChild<QMessageBox*>("exportFailureAlert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->informativeText().contains("/proc/no-such-folder/words.csv"));
    EXPECT_TRUE(viewer.revealed.empty());
    alert->close();
}

} // namespace

namespace {

QPalette darkPalette() {
    QPalette p(QColor(55, 55, 60), QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(55, 55, 60));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 155));
    p.setColor(QPalette::Highlight, QColor(64, 140, 230));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QString picture(const char* name) {
    return QStringLiteral(PICTURE_FOLDER "/") + QLatin1String(name);
}

// Keeps pictures of the window, in a light and a dark palette, in the test's build folder.
TEST_F(AnalyticsWindowTest, KeepsScreenshotsInLightAndDarkPalettes) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    const QStringList names{"Notes", "App 10", "app", "App 2", "A writing program with a rather long name"};
    const QDate first(2021, 10, 10);
    for (int d = 0; d < 31; ++d) {
        for (int a = 0; a < names.size(); ++a) {
            records.add(QStringLiteral("org.example.App%1").arg(a), names[a], Day(first.addDays(d)),
                        (d * 37 + a * 53) % (120 + a * 90));
        }
    }
    module.showAnalytics(DayRange(Day(first), Day(first.addDays(30))));
    ASSERT_TRUE(table().setData(table().index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
    window().resize(900, 560);
    QApplication::processEvents();
    EXPECT_TRUE(window().grab().save(picture("statistics-light.png")));

    window().setPalette(darkPalette());
    // The chart follows the palette once the change settled.
    ASSERT_TRUE(window().appScoresViewController()->isSettling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window().appScoresViewController()->isSettling(); }, 30000));
    EXPECT_TRUE(window().grab().save(picture("statistics-dark.png")));

    // A range without words.
    module.showAnalytics(DayRange(Day(2021, 1, 1), Day(2021, 1, 8)));
    EXPECT_TRUE(window().grab().save(picture("statistics-dark-empty.png")));
}

} // namespace
