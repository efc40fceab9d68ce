#include "Penmark/Engine/Applications/PMKApplicationWhitelist.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Penmark/Shell/StatusBar/PMKStatusBarWireframe.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"
#include "tests/Support/ThreadSanitizer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ShellTestSupport::application;
using ShellTestSupport::score;

// Today's scores; drops an application's score when the watch list loses it, as the recording does.
class Scores : public PMKKnowsDailyApplicationScores {
public:
    std::vector<std::shared_ptr<PMKApplicationScore>> dailyApplicationScores() const override {
        return scores;
    }
    std::vector<std::shared_ptr<PMKApplicationScore>> scores;
    NotificationToken removal;
};

class PanelWireframe : public PMKPanelWireframe {
public:
    void presentPanelForStatusItem(StatusItem& item) override {
        showContainingWindow(new QLabel(QStringLiteral("digest")), item);
    }
    void dismiss() override {
        removeView();
        notifyDelegateAboutDismissal();
    }
};

class TakingPicker : public PMKPanelPickHandler {
public:
    using PMKPanelPickHandler::PMKPanelPickHandler;
    std::shared_ptr<PMKPanelWireframe> handlePickWireframe() const override { return wireframe(); }
};

class StatusBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    void SetUp() override {
        SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
        scores->scores = {score(application("writer"), {{9, 3}}), score(application("notes"), {{10, 2}})};
        scores->removal = center->addObserver(
            PMKWhitelistDidRemoveApplicationNotification, nullptr, [this](const Notification& n) {
                const QString id = n.userInfo.value(PMKWhitelistApplicationIdKey).toString();
                std::erase_if(scores->scores,
                              [&](const auto& s) { return s->application()->identifier() == id; });
            });
        presentItem();
    }

    // The wireframe anew, with its item in the tray.
    void presentItem(std::chrono::milliseconds totalUpdateInterval = std::chrono::milliseconds{0}) {
        wireframe.reset();
        auto picker = std::make_unique<PMKPickActivePanel>();
        picker->pushPanelPicker(std::make_unique<TakingPicker>(panel));
        wireframe = std::make_unique<PMKStatusBarWireframe>(PMKStatusBarWireframe::Collaborators{
            scores, std::move(picker), &mainMenu, *settings, center,
            [] {
                return std::make_unique<StatusItem>(std::make_unique<QSystemTrayIcon>(),
                                                    PMKStatusIconRenderer::statusImage());
            },
            panel, [] { return true; }, PMKTrayAvailability::defaultPollInterval, totalUpdateInterval});
        wireframe->presentStatusBarItem();
    }

    StatusItem& item() { return *wireframe->statusBarPresenter().statusItem(); }

    QTemporaryDir folder;
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"));
    std::shared_ptr<StatusItemSettings> settings =
        std::make_shared<StatusItemSettings>(PenmarkSettings(defaults), center);
    MainMenu mainMenu{nullptr, MainMenu::AppActions{}};
    std::shared_ptr<Scores> scores = std::make_shared<Scores>();
    std::shared_ptr<PanelWireframe> panel = std::make_shared<PanelWireframe>();
    std::unique_ptr<PMKStatusBarWireframe> wireframe;
};

TEST_F(StatusBarTest, TotalsAreShortenedToFitTheIcon) {
    const std::pair<quint64, const char*> cases[] = {
        {0, "0"},          {7, "7"},          {999, "999"},      {1000, "1.0k"},
        {1234, "1.2k"},    {9999, "9.9k"},    {12345, "12k"},    {999999, "999k"},
        {1000000, "1.0M"}, {1250000, "1.2M"}, {12500000, "12M"}, {4200000000, "4.2G"}};
    for (const auto& [total, text] : cases) {
        EXPECT_EQ(PMKStatusIconRenderer::abbreviatedTotal(total), text) << total;
    }
    // With the locale's decimal sign.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(PMKStatusIconRenderer::abbreviatedTotal(1234, german), "1,2k");
    EXPECT_EQ(PMKStatusIconRenderer::abbreviatedTotal(4200000000, german), "4,2G");
    EXPECT_EQ(PMKStatusIconRenderer::abbreviatedTotal(12345, german), "12k");
    // Four characters stay inside a 22-pixel icon.
    const QImage icon = PMKStatusIconRenderer(PMKStatusIconRenderer::statusImage())
                            .imageWithText("9.9k", QApplication::palette(), 22);
    EXPECT_EQ(icon.size(), QSize(22, 22));
    EXPECT_FALSE(PMKStatusIconRenderer::statusImage().isNull());
}

TEST_F(StatusBarTest, TheTotalOfTheWatchedApplicationsFollowsWordsAndTheSetting) {
    EXPECT_EQ(item().toolTip(), "5 words");
    scores->scores.front()->wordCount()->nextIncrement();
    center->post(PMKWordCountDidIncreaseNotification);
    EXPECT_EQ(item().toolTip(), "6 words");

    settings->setShowDailyTotal(false);
    EXPECT_EQ(item().toolTip(), "Penmark");
    scores->scores.front()->wordCount()->nextIncrement();
    center->post(PMKWordCountDidIncreaseNotification);
    EXPECT_EQ(item().toolTip(), "Penmark");

    settings->setShowDailyTotal(true); // shown at once, without waiting for a word
    EXPECT_EQ(item().toolTip(), "7 words");

    scores->scores.clear();
    center->post(PMKWordCountDidIncreaseNotification);
    EXPECT_EQ(item().toolTip(), "0 words");
}

// Words typed in an application that is not watched change nothing shown: the icon is not drawn again.
TEST_F(StatusBarTest, TheIconIsDrawnAgainOnlyWhenItsTextChanges) {
    const auto drawing = [this] {
        return item().trayIcon()->icon().cacheKey();
    };
    const auto first = drawing();
    for (int word = 0; word < 20; ++word) {
        center->post(PMKWordCountDidIncreaseNotification);
    }
    EXPECT_EQ(drawing(), first);
    EXPECT_EQ(item().toolTip(), "5 words");

    scores->scores.front()->wordCount()->nextIncrement();
    center->post(PMKWordCountDidIncreaseNotification);
    const auto six = drawing();
    EXPECT_NE(six, first);
    // Each size the tray asks for is the total drawn at that size.
    const PMKStatusIconRenderer renderer(PMKStatusIconRenderer::statusImage());
    for (int size : PMKStatusIconRenderer::sizes) {
        EXPECT_EQ(
            item().trayIcon()->icon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32),
            renderer.imageWithText("6", QApplication::palette(), size).convertToFormat(QImage::Format_ARGB32))
            << size;
    }

    // 1,000 and 1,001 both read "1.0k": the tooltip follows, the icon stays.
    scores->scores = {score(application("writer"), {{9, 1000}})};
    center->post(PMKWordCountDidIncreaseNotification);
    const auto thousand = drawing();
    const QString thousandWords = item().toolTip();
    EXPECT_NE(thousand, six);
    scores->scores.front()->wordCount()->nextIncrement();
    center->post(PMKWordCountDidIncreaseNotification);
    EXPECT_EQ(drawing(), thousand);
    EXPECT_NE(item().toolTip(), thousandWords);
}

// Words typed fast: the first shows at once, those within the interval after it together at its end, and
// the latest always shows. A change of the watch list shows at once.
TEST_F(StatusBarTest, WordsTypedFastUpdateTheTotalAtMostOnceAnIntervalAndTheLatestAlwaysShows) {
    presentItem(std::chrono::milliseconds{200});
    const auto drawing = [this] {
        return item().trayIcon()->icon().cacheKey();
    };
    const auto word = [this] {
        scores->scores.front()->wordCount()->nextIncrement();
        center->post(PMKWordCountDidIncreaseNotification);
    };
    EXPECT_EQ(item().toolTip(), "5 words");
    QElapsedTimer typing;
    typing.start();
    word();
    EXPECT_EQ(item().toolTip(), "6 words");
    const auto six = drawing();
    for (int more = 0; more < 10; ++more) {
        word();
    }
    EXPECT_EQ(item().toolTip(), "6 words");
    EXPECT_EQ(drawing(), six);
    EXPECT_TRUE(QTest::qWaitFor([&] { return item().toolTip() == "16 words"; }, 30000));
    EXPECT_GE(typing.elapsed(), 150);
    EXPECT_NE(drawing(), six);

    word();
    EXPECT_EQ(item().toolTip(), "16 words");
    center->post(PMKWhitelistDidRemoveApplicationNotification, nullptr,
                 {{PMKWhitelistApplicationIdKey, "writer"}});
    EXPECT_EQ(item().toolTip(), "2 words");
    // The word that waited changes nothing more once its interval ended.
    StatusBarTotalPresenter* total = wireframe->statusBarPresenter().totalPresenter();
    ASSERT_TRUE(total->isHoldingWords());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !total->isHoldingWords(); }, 30000));
    EXPECT_EQ(item().toolTip(), "2 words");
}

TEST_F(StatusBarTest, WhileSavesFailTheTooltipSaysTheCountsAreNotBeingSaved) {
    const auto failed = [&] {
        center->post(PMKRecordFilesDidFailToSaveNotification, nullptr,
                     {{PMKRecordFilesSaveKey::files, QStringList{"word_count_stats.plist"}},
                      {PMKRecordFilesSaveKey::reason, "cannot create a temporary file"}});
    };
    failed();
    EXPECT_EQ(item().toolTip(), "5 words\nCounts are not being saved");
    failed();
    scores->scores.front()->wordCount()->nextIncrement();
    center->post(PMKWordCountDidIncreaseNotification);
    EXPECT_EQ(item().toolTip(), "6 words\nCounts are not being saved");
    settings->setShowDailyTotal(false);
    EXPECT_EQ(item().toolTip(), "Penmark\nCounts are not being saved");

    // An item put into the tray again keeps saying it.
    settings->setShowDailyTotal(true);
    wireframe->presentStatusBarItem();
    EXPECT_EQ(item().toolTip(), "6 words\nCounts are not being saved");

    center->post(PMKRecordFilesDidSaveNotification);
    EXPECT_EQ(item().toolTip(), "6 words");
}

TEST_F(StatusBarTest, RemovingAWatchedApplicationDropsTheTotalAtOnce) {
    center->post(PMKWhitelistDidRemoveApplicationNotification, nullptr,
                 {{PMKWhitelistApplicationIdKey, "writer"}});
    EXPECT_EQ(item().toolTip(), "2 words");
}

TEST_F(StatusBarTest, AClickTogglesThePanelAndAnAlternativeClickOpensTheMenuInstead) {
    item().statusItemButtonClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
    EXPECT_TRUE(panel->isShowingPanel());
    EXPECT_TRUE(item().isHighlighted());
    item().statusItemButtonClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
    EXPECT_FALSE(panel->isShowingPanel());
    EXPECT_FALSE(item().isHighlighted());

    for (auto [reason, modifiers] :
         {std::pair{QSystemTrayIcon::Trigger, Qt::KeyboardModifiers(Qt::AltModifier)},
          std::pair{QSystemTrayIcon::Trigger, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{QSystemTrayIcon::Context, Qt::KeyboardModifiers()}}) {
        item().statusItemButtonClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
        ASSERT_TRUE(panel->isShowingPanel());
        item().statusItemButtonClicked(reason, modifiers);
        EXPECT_FALSE(panel->isShowingPanel());
        EXPECT_TRUE(mainMenu.menu()->isVisible());
        mainMenu.menu()->hide();
        EXPECT_FALSE(item().isHighlighted());
    }
}

TEST_F(StatusBarTest, TheClickThatClosedThePanelOnTheIconDoesNotOpenItAgain) {
    item().statusItemButtonClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
    ASSERT_TRUE(panel->isShowingPanel());
    // A press outside the panel closes it; the same press then reaches the icon.
    QWidget elsewhere;
    elsewhere.show();
    QTest::mousePress(elsewhere.windowHandle(), Qt::LeftButton);
    if (panel->panel() != nullptr) {
        panel->panel()->window()->hide(); // where the platform does not close it by itself
    }
    EXPECT_FALSE(panel->isShowingPanel());
    item().statusItemButtonClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
    QTest::mouseRelease(elsewhere.windowHandle(), Qt::LeftButton);
    EXPECT_FALSE(panel->isShowingPanel());
    // A later click opens it; a double click's second half changes nothing.
    item().statusItemButtonClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
    item().statusItemButtonClicked(QSystemTrayIcon::DoubleClick, Qt::NoModifier);
    EXPECT_TRUE(panel->isShowingPanel());
}

} // namespace
