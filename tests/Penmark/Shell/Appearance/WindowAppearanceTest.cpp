#include "Analytics/Module/AnalyticsModule.h"
#include "Analytics/Window/AnalyticsWindowController.h"
#include "Analytics/Window/AppTableModel.h"
#include "Analytics/Window/AppTableViewController.h"
#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Shell/Charts/PMKHourChartViewController.h"
#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"
#include "Penmark/Shell/Digest/DigestViewController.h"
#include "Penmark/Shell/DigestViews/PMKApplicationChooser.h"
#include "Penmark/Shell/DigestViews/PMKTotalsViewController.h"
#include "Penmark/Shell/History/PMKShowHistory.h"
#include "Penmark/Shell/Preferences/ShowPreferences.h"
#include "Platform/Appearance/ReadableSecondaryText.h"
#include "Platform/Appearance/VisibleCheckBoxStyle.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Analytics/AnalyticsFakes.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"
#include "tests/Support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStyleOptionButton>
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
    PMKShowHistory history(repositories,
                           std::make_shared<MBXCalendarSupplier>(
                               MBXCalendar(), QLocale(QLocale::English, QLocale::UnitedStates)));
    history.showHistoryWindow();
    auto* window = history.historyWindowController();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    history.historyWindowController()->calendar()->selectDate(QDate(2021, 3, 5));
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry())) << area.width() << "x" << area.height();
    EXPECT_GE(expectReadable(*window, QStringLiteral("history")), 3u);
    window->close();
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
    QTest::qWait(300); // the chart follows the palette shortly after a change
    EXPECT_GE(expectReadable(window, QStringLiteral("statistics")), 3u);
    window.close();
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
    window.close();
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
}

} // namespace
