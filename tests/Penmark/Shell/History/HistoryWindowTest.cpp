#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Penmark/Shell/History/PMKShowHistory.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/TodaysTyping.h"
#include "tests/Support/WindowPictures.h"
#include "tests/Support/ZoneScope.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Newer locale data (Qt 6.8's) puts a narrow no-break space before AM and PM where older data put a space.
QString spaced(QString text) {
    return text.replace(QChar(0x202F), QLatin1Char(' '));
}

QVariantMap element(const QString& identifier, quint64 words, int hour = 9) {
    QVariantList counts;
    for (int slot = 0; slot < 24; ++slot) {
        counts.append(slot == hour ? words : quint64{0});
    }
    return {{"id", identifier}, {"counts", counts}};
}

PMKApplicationRef app(const QString& identifier, const QString& name) {
    return PMKApplication::application(
        name, PMKApplicationId(identifier),
        PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)), identifier));
}

class HistoryWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    void SetUp() override {
        ASSERT_TRUE(repositories->applicationRepository()->saveApplications(
            {app("org.example.Notes", "Notes"), app("org.example.Editor", "Editor")}));
    }

    void store(const QDate& day, QVariantList elements) {
        ASSERT_TRUE(repositories->dataStoreWithFileName(PMKRecordFileName::appRecords)
                        ->store({{day.toString(Qt::ISODate), elements}}));
    }

    DGXDisplayCalendar& calendar() { return *showHistory.historyWindowController()->calendar(); }
    PMKHistoryRecordViewController& detail() { return *showHistory.historyRecordViewController(); }
    QString cellTotal(const QDate& day) { return calendar().grid()->objectForDate(day)->cellDetailText(); }

    QTemporaryDir dir;
    std::shared_ptr<PMKRepositories> repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), dir.filePath("Penmark"));
    PMKShowHistory showHistory{repositories,
                               std::make_shared<MBXCalendarSupplier>(
                                   MBXCalendar(), QLocale(QLocale::English, QLocale::UnitedStates))};
};

TEST_F(HistoryWindowTest, CalendarRunsFromFirstToLastStoredDayAndShowsEachDaysTotalAndDetail) {
    store(QDate(2021, 3, 5), {element("org.example.Notes", 3000), element("org.example.Editor", 1200, 14)});
    store(QDate(2021, 3, 7), {element("org.example.Notes", 1, 22)});
    showHistory.showHistoryWindow();

    auto* window = showHistory.historyWindowController();
    EXPECT_FALSE(window->emptyNoticeView()->isVisibleTo(window));
    EXPECT_EQ(calendar().grid()->minimumDate(), QDate(2021, 3, 5));
    EXPECT_EQ(calendar().grid()->maximumDate(), QDate(2021, 3, 7));
    EXPECT_EQ(cellTotal(QDate(2021, 3, 5)), "4,200");
    EXPECT_EQ(cellTotal(QDate(2021, 3, 6)), "");
    EXPECT_EQ(cellTotal(QDate(2021, 3, 7)), "1");

    // The newest day is selected at first: its one word in its best hour is singular.
    EXPECT_EQ(calendar().grid()->selectedDate(), QDate(2021, 3, 7));
    EXPECT_EQ(detail().dateLabel()->text(), "Sun, Mar 7, 2021");
    EXPECT_EQ(spaced(detail().bestHourLabel()->text()), "10:00 PM–11:00 PM, 1 word");
    EXPECT_TRUE(detail().dayCountDataDisplayer()->plotView()->isVisibleTo(&detail()));

    calendar().selectDate(QDate(2021, 3, 5));
    EXPECT_EQ(spaced(detail().bestHourLabel()->text()), "9:00 AM–10:00 AM, 3,000 words");
    EXPECT_EQ(detail().dayCountDataDisplayer()->appTotalCountLabel()->text(), "4,200 words");
    WindowPictures::keep(*window, "history-light");

    // A day between them: no records, so 0 words and no chart, and nothing left of the day before.
    calendar().selectDate(QDate(2021, 3, 6));
    EXPECT_EQ(detail().dateLabel()->text(), "Sat, Mar 6, 2021");
    EXPECT_EQ(spaced(detail().bestHourLabel()->text()), "0 words");
    EXPECT_EQ(detail().dayCountDataDisplayer()->appTotalCountLabel()->text(), "0 words");
    EXPECT_FALSE(detail().dayCountDataDisplayer()->plotView()->isVisibleTo(&detail()));

    window->setPalette(WindowPictures::darkPalette());
    calendar().selectDate(QDate(2021, 3, 5));
    WindowPictures::keep(*window, "history-dark");
    window->setPalette(QPalette());
}

TEST_F(HistoryWindowTest, TheCalendarArrowsAndTheDaysChartHaveAccessibleNames) {
    store(QDate(2021, 3, 7), {element("org.example.Notes", 12)});
    showHistory.showHistoryWindow();
    for (const auto& [arrow, name] : {std::pair{"qt_calendar_prevmonth", "Previous Month"},
                                      std::pair{"qt_calendar_nextmonth", "Next Month"}}) {
        auto* button = calendar().grid()->findChild<QWidget*>(arrow);
        ASSERT_NE(button, nullptr) << arrow;
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), name);
    }
    auto* chart = detail().dayCountDataDisplayer()->dayChartController().hostingView();
    ASSERT_NE(chart, nullptr);
    auto* accessible = QAccessible::queryAccessibleInterface(chart);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Words per hour");
    EXPECT_TRUE(accessible->text(QAccessible::Description).endsWith(": 12 words"))
        << accessible->text(QAccessible::Description).toStdString();
}

// A screen reader walks the days by the keyboard and reads each cell: its whole date and the total drawn
// in it, under the column's day name.
TEST_F(HistoryWindowTest, EachDayCellReadsItsDateAndTheTotalDrawnInIt) {
    store(QDate(2021, 3, 5), {element("org.example.Notes", 3000), element("org.example.Editor", 1200, 14)});
    store(QDate(2021, 3, 7), {element("org.example.Notes", 1, 22)});
    showHistory.showHistoryWindow();
    auto* view = calendar().grid()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Days");
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), 7);
    ASSERT_EQ(cells->columnCount(), 7);
    ASSERT_EQ(table->childCount(), 49);

    // Every cell of the six weeks reads a date, one day after the other; the days with records read
    // their totals in words.
    QStringList read;
    for (int row = 1; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            QAccessibleInterface* cell = cells->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(table->indexOfChild(cell), row * 7 + column);
            read << cell->text(QAccessible::Name);
        }
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const int first = static_cast<int>(read.indexOf("Monday, March 1, 2021"));
    ASSERT_GE(first, 0) << read.join(" | ").toStdString();
    for (int i = 0; i < read.size(); ++i) {
        EXPECT_TRUE(
            read[i].startsWith(english.toString(QDate(2021, 3, 1).addDays(i - first), QLocale::LongFormat)))
            << i << ": " << read[i].toStdString();
    }
    EXPECT_EQ(read[first + 4], "Friday, March 5, 2021, 4,200 words");
    EXPECT_EQ(read[first + 5], "Saturday, March 6, 2021");
    EXPECT_EQ(read[first + 6], "Sunday, March 7, 2021, 1 word");
    // The column's header names its day in full.
    QAccessibleInterface* friday = cells->cellAt(1 + (first + 4) / 7, (first + 4) % 7);
    const QList<QAccessibleInterface*> headers = friday->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), "Friday");
    EXPECT_EQ(cells->columnDescription((first + 4) % 7), "Friday");

    // With the days in focus, the day chosen is the cell of the view's focus events (numbered as the
    // view numbers them): it reads that day, selected and focused.
    ASSERT_TRUE(QTest::qWaitForWindowActive(showHistory.historyWindowController()));
    view->setFocus();
    calendar().selectDate(QDate(2021, 3, 6));
    const QModelIndex current = view->currentIndex();
    QAccessibleInterface* focused = table->child(current.row() * 7 + current.column());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name), "Saturday, March 6, 2021");
    EXPECT_TRUE(focused->state().selected);
    EXPECT_TRUE(focused->state().focused);
    EXPECT_EQ(table->focusChild(), focused);
    EXPECT_EQ(cells->selectedCells(), QList<QAccessibleInterface*>{focused});
    // Days outside the records are there, but can't be chosen.
    EXPECT_TRUE(cells->cellAt(1 + (first + 8) / 7, (first + 8) % 7)->state().disabled);
}

TEST_F(HistoryWindowTest, TheWindowOpensInsideTheScreenAndEscapeClosesIt) {
    store(QDate(2021, 3, 7), {element("org.example.Notes", 12)});
    showHistory.showHistoryWindow();
    auto* window = showHistory.historyWindowController();
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(QRect(window->pos(), window->size()))) << area.width() << "x" << area.height();
    // The least size fits a 1024x600 screen with a panel and a title bar.
    EXPECT_LE(window->minimumHeight(), 600 - 24 - 34);
    // An hour's popup is open when the window closes: it closes with it.
    PMKTotalsViewController* totals = detail().dayCountDataDisplayer();
    totals->showPopoverForHour(9, QRect(10, 0, 10, 40), totals->plotView());
    ASSERT_TRUE(totals->hourChartViewController()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window,
                    Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(totals->hourChartViewController()->isVisible());
}

TEST_F(HistoryWindowTest, EmptyStoreShowsNoticeUntilTheFirstSaveThenTheCalendarWithTheSameDetailView) {
    showHistory.showHistoryWindow();
    auto* window = showHistory.historyWindowController();
    EXPECT_TRUE(window->emptyNoticeView()->isVisible());
    EXPECT_FALSE(calendar().isVisible());
    WindowPictures::keep(*window, "history-empty");
    auto* firstDetail = showHistory.historyRecordViewController();

    store(QDate(2021, 3, 7), {element("org.example.Notes", 12)});
    showHistory.showHistoryWindow();

    EXPECT_FALSE(window->emptyNoticeView()->isVisible());
    EXPECT_TRUE(calendar().isVisible());
    EXPECT_EQ(calendar().grid()->minimumDate(), QDate(2021, 3, 7));
    EXPECT_EQ(calendar().grid()->maximumDate(), QDate(2021, 3, 7));
    EXPECT_EQ(cellTotal(QDate(2021, 3, 7)), "12");
    EXPECT_EQ(showHistory.historyRecordViewController(), firstDetail);
    EXPECT_EQ(spaced(detail().bestHourLabel()->text()), "9:00 AM–10:00 AM, 12 words");
}

TEST_F(HistoryWindowTest, EveryLaterShowingReadsTheRecordsAgainAndFollowsTheNewestDay) {
    store(QDate(2021, 3, 5), {element("org.example.Notes", 10)});
    showHistory.showHistoryWindow();
    EXPECT_EQ(calendar().grid()->selectedDate(), QDate(2021, 3, 5));

    store(QDate(2021, 3, 5), {element("org.example.Notes", 15)});
    store(QDate(2021, 3, 8), {element("org.example.Editor", 2)});
    showHistory.showHistoryWindow();

    EXPECT_EQ(cellTotal(QDate(2021, 3, 5)), "15");
    EXPECT_EQ(calendar().grid()->maximumDate(), QDate(2021, 3, 8));
    EXPECT_EQ(calendar().grid()->selectedDate(), QDate(2021, 3, 8));
    EXPECT_EQ(spaced(detail().bestHourLabel()->text()), "9:00 AM–10:00 AM, 2 words");
}

TEST_F(HistoryWindowTest, DayEmptiedByRemovingItsOnlyApplicationKeepsTheRange) {
    store(QDate(2021, 3, 5), {element("org.example.Notes", 10)});
    store(QDate(2021, 3, 9), {element("org.example.Editor", 4)});
    const auto records = repositories->dailyAppRecordRepository();
    ASSERT_TRUE(records->removeAppRecordsOfApplication(PMKApplicationId("org.example.Notes")));
    records->dataStore()->waitForChanges();

    showHistory.showHistoryWindow();

    EXPECT_EQ(calendar().grid()->minimumDate(), QDate(2021, 3, 5));
    EXPECT_EQ(calendar().grid()->maximumDate(), QDate(2021, 3, 9));
    EXPECT_EQ(cellTotal(QDate(2021, 3, 9)), "4");
}

TEST_F(HistoryWindowTest, WithEveryApplicationRemovedTheEmptyNoticeShows) {
    store(QDate(2021, 3, 5), {element("org.example.Notes", 10)});
    store(QDate(2021, 3, 9), {element("org.example.Editor", 4)});
    const auto records = repositories->dailyAppRecordRepository();
    for (const char* id : {"org.example.Notes", "org.example.Editor"}) {
        ASSERT_TRUE(records->removeAppRecordsOfApplication(PMKApplicationId(id)));
    }
    records->dataStore()->waitForChanges();
    showHistory.showHistoryWindow();
    auto* window = showHistory.historyWindowController();
    EXPECT_TRUE(window->emptyNoticeView()->isVisible());
    EXPECT_FALSE(calendar().isVisible());
}

TEST_F(HistoryWindowTest, OpenedAgainItStartsAtTheNewestDayNotWhereItWasLeft) {
    store(QDate(2021, 1, 5), {element("org.example.Notes", 10)});
    store(QDate(2021, 3, 9), {element("org.example.Editor", 4)});
    showHistory.showHistoryWindow();
    calendar().selectDate(QDate(2021, 1, 5));
    // Shown again while open, it stays where the user is.
    showHistory.showHistoryWindow();
    EXPECT_EQ(calendar().grid()->selectedDate(), QDate(2021, 1, 5));
    showHistory.historyWindowController()->close();
    showHistory.showHistoryWindow();
    EXPECT_EQ(calendar().grid()->selectedDate(), QDate(2021, 3, 9));
    EXPECT_EQ(detail().dateLabel()->text(), "Tue, Mar 9, 2021");
}

TEST_F(HistoryWindowTest, DayWhoseClocksJumpAtMidnightShowsItsOwnRecords) {
    // Daylight saving time began at midnight here: 11 September 2022 starts at 01:00.
    ZoneScope zone("America/Santiago");
    ASSERT_EQ(showHistory.calendar().startOfDay(QDate(2022, 9, 11)).time(), QTime(1, 0));
    store(QDate(2022, 9, 10), {element("org.example.Notes", 5)});
    store(QDate(2022, 9, 11), {element("org.example.Notes", 11, 0)});
    store(QDate(2022, 9, 12), {element("org.example.Notes", 7)});
    showHistory.showHistoryWindow();

    EXPECT_EQ(cellTotal(QDate(2022, 9, 10)), "5");
    EXPECT_EQ(cellTotal(QDate(2022, 9, 11)), "11");
    EXPECT_EQ(cellTotal(QDate(2022, 9, 12)), "7");
    calendar().selectDate(QDate(2022, 9, 11));
    EXPECT_EQ(detail().dateLabel()->text(), "Sun, Sep 11, 2022");
    EXPECT_EQ(spaced(detail().bestHourLabel()->text()), "12:00 AM–1:00 AM, 11 words");
}

TEST(HistoryBestHour, IsNamedInTheLocalesTimeFormat) {
    const struct {
        QLocale locale;
        int hour;
        const char* expected;
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), 14, "14:00–15:00"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 14, "2:00 PM–3:00 PM"},
        {QLocale::c(), 23, "23:00–00:00"},
        {QLocale::c(), 0, "00:00–01:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spaced(PMKHistoryRecordViewController::hourRange(c.hour, c.locale)),
                  QString::fromUtf8(c.expected))
            << c.locale.name().toStdString();
    }
}

} // namespace

// The tray shows today as the recording counts it; the history shows the same figure for today, not the
// one of the last save a minute ago.
TEST_F(HistoryWindowTest, TodayShowsTheWordsTypedSinceTheLastSaveAsTheTrayCountsThem) {
    store(QDate::currentDate().addDays(-3), {element("org.example.Notes", 40)});
    ShellTestSupport::TodaysTyping typing(repositories);
    auto& lister = typing.lister;
    auto& recording = typing.recording;
    const auto type = [&](int words) {
        typing.type(words);
    };
    type(7);
    recording.recorder().save();
    lister->frontmost = app("org.example.Editor", "Editor");
    type(5); // not saved

    quint64 tray = 0;
    for (const auto& score : recording.dailyApplicationScores()) {
        tray += score->count();
    }
    ASSERT_EQ(tray, 12u);
    PMKShowHistory live{repositories,
                        std::make_shared<MBXCalendarSupplier>(
                            MBXCalendar(), QLocale(QLocale::English, QLocale::UnitedStates)),
                        [&recording] {
                            return recording.dailyAppRecording()->todayEntry();
                        }};
    live.showHistoryWindow();
    auto& grid = *live.historyWindowController()->calendar()->grid();
    EXPECT_EQ(grid.maximumDate(), QDate::currentDate());
    EXPECT_EQ(grid.objectForDate(QDate::currentDate())->cellDetailText(), "12");
    EXPECT_EQ(live.history().dayCountDataForDate(QDate::currentDate().startOfDay())->total(), tray);
    // What was saved is older: the figure before the last words.
    EXPECT_EQ(PMKHistory::totalForRecordSet(*repositories->dailyAppRecordRepository()->findAllByDate(
                  QDate::currentDate().startOfDay())),
              7u);
    live.historyWindowController()->close();
    recording.stopRecording();
}

// Closed with Escape and opened again from the menu, the window is the same one, native window and all,
// and shows the words typed while it was closed.
TEST_F(HistoryWindowTest, AWindowClosedAndOpenedAgainIsTheSameWindowShowingTheWordsTypedMeanwhile) {
    ShellTestSupport::TodaysTyping typing(repositories);
    typing.type(3);
    typing.recording.recorder().save();
    PMKShowHistory live{repositories,
                        std::make_shared<MBXCalendarSupplier>(
                            MBXCalendar(), QLocale(QLocale::English, QLocale::UnitedStates)),
                        [&typing] {
                            return typing.recording.dailyAppRecording()->todayEntry();
                        }};
    live.showHistoryWindow();
    PMKHistoryWindowController* window = live.historyWindowController();
    const WId nativeWindow = window->winId();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(window->calendar()->grid()->objectForDate(today)->cellDetailText(), "3");
    for (int opening = 2; opening <= 4; ++opening) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window,
                        Qt::Key_Escape);
        ASSERT_FALSE(window->isVisible());
        typing.type(opening);
        live.showHistoryWindow();
        EXPECT_EQ(live.historyWindowController(), window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->winId(), nativeWindow);
        // 3, then 2, 3 and 4 more words.
        EXPECT_EQ(window->calendar()->grid()->objectForDate(today)->cellDetailText(),
                  QString::number(3 + (opening * (opening + 1)) / 2 - 1));
    }
    window->close();
}
