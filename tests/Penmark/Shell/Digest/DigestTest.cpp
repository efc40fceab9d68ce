#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Penmark/Shell/Digest/AppDataRemovalDialog.h"
#include "Penmark/Shell/Digest/DigestViewController.h"
#include "Penmark/Shell/Digest/DigestWireframe.h"
#include "Penmark/Shell/Digest/DigestWireframePicker.h"
#include "Penmark/Shell/Digest/MenuButton.h"
#include "Penmark/Shell/DigestViews/PMKAppCountsModel.h"
#include "Penmark/Shell/DigestViews/PMKAppScoresTableView.h"
#include "Penmark/Shell/DigestViews/PMKApplicationScoresViewController.h"
#include "Penmark/Shell/DigestViews/PMKTotalsViewController.h"
#include "Penmark/Shell/Panels/PMKPanelWindow.h"
#include "Penmark/Shell/StatusBar/PMKStatusBarWireframe.h"
#include "Platform/QuietWindow/QuietWindow.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "Platform/Workspace/Wayland/ReportedFocusWorkspace.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"
#include "tests/Support/ActiveWindow.h"
#include "tests/Support/ThreadSanitizer.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ShellTestSupport::application;
using ShellTestSupport::score;

// Today's recording: the scores of the watched applications, dropped when an application leaves the
// watch list, as the recording does.
class Recording : public PMKProvidesRecordingData, public PMKKnowsRunningApplications {
public:
    Recording(std::shared_ptr<PMKApplicationWhitelist> list, std::shared_ptr<NotificationCenter> center)
        : whitelist(std::move(list)) {
        removal = center->addObserver(
            PMKWhitelistDidRemoveApplicationNotification, nullptr, [this](const Notification& n) {
                const QString id = n.userInfo.value(PMKWhitelistApplicationIdKey).toString();
                std::erase_if(scores, [&](const auto& s) { return s->application()->identifier() == id; });
            });
    }
    std::vector<std::shared_ptr<PMKApplicationScore>> dailyApplicationScores() const override {
        return scores;
    }
    quint64 dailyTotalWordCount() const override { return allApplications; }
    std::shared_ptr<PMKApplicationPool> applicationPool() const override {
        return PMKApplicationPool::applicationPoolFrom(*whitelist, *this);
    }
    PMKApplicationRef frontmostApplication() const override { return nullptr; }
    std::shared_ptr<PMKApplications> runningApplications() const override {
        return PMKApplications::applicationsWithSet(running);
    }
    std::shared_ptr<PMKApplicationWhitelist> whitelist;
    std::vector<std::shared_ptr<PMKApplicationScore>> scores;
    std::vector<PMKApplicationRef> running;
    NotificationToken removal;
    // Words in every application today, watched or not.
    quint64 allApplications = 1234;
};

class Router : public PMKRoutesModules {
public:
    void showHistory() override { shown << "history"; }
    void showStatistics() override { shown << "statistics"; }
    void showFileMonitoring() override { shown << "file monitoring"; }
    void showPreferences() override { shown << "preferences"; }
    QStringList shown;
};

class DigestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }

    void SetUp() override {
        SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
        const auto writer = application("writer", "Writer");
        whitelist->addApplication(writer);
        whitelist->addApplication(application("notes", "Notes"));
        recording->scores = {score(writer, {{9, 3}, {10, 4}})};
        recording->running = {application("editor", "Editor")};
        saves = center->addObserver(PMKManualSaveTriggeredNotification, nullptr,
                                    [this](const Notification&) { ++saved; });

        auto presenter = std::make_unique<DigestPresenter>(
            std::make_unique<DigestInteractor>(
                *recording, whitelist, std::make_shared<PMKApplicationFactory>(nullptr, workspace),
                [this] {
                    return reportedFocus ? reportedFocus->frontmostUnknownReason() : perApplicationNotice;
                }),
            &router, AppDataRemovalPermission(PenmarkSettings(defaults)), [this](const PMKAppData& appData) {
                asked << appData.identifier();
                if (whileAsked) {
                    whileAsked(nullptr);
                }
                return answer;
            });
        digest = std::make_shared<DigestWireframe>(DigestWireframe::Collaborators{
            std::move(presenter), &mainMenu, center, [this](QWidget* parent, const QSet<QString>&) {
                if (whileChoosing) {
                    whileChoosing(parent);
                }
                return chosenFiles;
            }});
        auto picker = std::make_unique<PMKPickActivePanel>();
        picker->pushPanelPicker(std::make_unique<DigestWireframePicker>(digest));
        PMKStatusBarWireframe::Collaborators collaborators{
            recording,
            std::move(picker),
            &mainMenu,
            StatusItemSettings(PenmarkSettings(defaults), center),
            center,
            [] {
                return std::make_unique<StatusItem>(std::make_unique<QSystemTrayIcon>(),
                                                    PMKStatusIconRenderer::statusImage());
            },
            digest,
            [this] { return trayAvailable; },
            std::chrono::milliseconds(20)};
        collaborators.desktop = desktop;
        statusBar = std::make_unique<PMKStatusBarWireframe>(std::move(collaborators));
        statusBar->presentStatusBarItem();
    }

    DigestViewController* open() {
        statusBar->statusBarPresenter().statusBarItemClicked();
        EXPECT_TRUE(digest->isShowingPanel());
        return digest->view();
    }
    StatusItem& item() { return *statusBar->statusBarPresenter().statusItem(); }
    static QStringList rows(DigestViewController& view) {
        QStringList result;
        auto* model = view.applicationScoresViewController()->appCountsModel();
        for (int i = 0; i < model->rowCount(); ++i) {
            result << QStringLiteral("%1 %2")
                          .arg(model->appCountAt(i)->name())
                          .arg(model->appCountAt(i)->count());
        }
        return result;
    }

    QTemporaryDir folder;
    QString perApplicationNotice;
    // When set, the notice is the one of a Wayland desktop whose focus provider may start reporting.
    std::shared_ptr<ReportedFocusWorkspace> reportedFocus;
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"));
    std::shared_ptr<FakeWorkspace> workspace = std::make_shared<FakeWorkspace>();
    std::shared_ptr<PMKApplicationWhitelist> whitelist =
        std::make_shared<PMKApplicationWhitelist>(PMKApplications::applications(), center);
    std::shared_ptr<Recording> recording = std::make_shared<Recording>(whitelist, center);
    Router router;
    int quits = 0;
    MainMenu mainMenu{&router, MainMenu::AppActions{{}, {}, [this] {
                                                        ++quits;
                                                    }}};
    // What the desktop's tray probe answers.
    bool trayAvailable = true;
    // The desktop the window's note is written for.
    PMKStatusBarWireframe::Desktop desktop = PMKStatusBarWireframe::Desktop::other;
    std::shared_ptr<DigestWireframe> digest;
    std::unique_ptr<PMKStatusBarWireframe> statusBar;
    NotificationToken saves;
    int saved = 0;
    QStringList asked;
    AppDataRemovalDialog::Answer answer{false, false};
    QStringList chosenFiles;
    // Run while the removal question or the chooser is asked, with the dialog's parent.
    std::function<void(QWidget*)> whileAsked;
    std::function<void(QWidget*)> whileChoosing;
};

// A modal dialog over a parent, as the digest's chooser and removal question are: its own event loop runs
// on the stack above the digest's code. What happens meanwhile runs inside that loop, which then carries
// out the deletions posted in it, as a loop does.
void runDialog(QWidget* parent, const std::function<void()>& meanwhile) {
    QDialog dialog(parent);
    QTimer::singleShot(0, &dialog, [&] {
        meanwhile();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialog.reject();
    });
    dialog.exec();
}

TEST_F(DigestTest, OpeningShowsTodayWithZeroRowsAndSavesOnce) {
    auto* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(rows(*view), QStringList({"Writer 7", "Notes 0"}));
    EXPECT_EQ(view->totalsViewController()->appTotalCountLabel()->text(), "7 words");
    // What the headline counts is said, with the words of every application.
    EXPECT_EQ(view->allApplicationsTotalLabel()->text(),
              "in the watched applications; " + QLocale().toString(1234) + " words in all applications");
    EXPECT_TRUE(view->historyButton()->isEnabled());
    EXPECT_EQ(view->menuButton()->menu(), mainMenu.menu());

    view->statisticsButton()->click();
    EXPECT_EQ(router.shown, QStringList{"statistics"});

    // A second click closes it; the next opening saves again.
    statusBar->statusBarPresenter().statusBarItemClicked();
    EXPECT_FALSE(digest->isShowingPanel());
    open();
    EXPECT_EQ(saved, 2);
}

TEST_F(DigestTest, TabReachesEveryControlOnceAndComesBack) {
    auto* view = open();
    QWidget* panel = view->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    ASSERT_EQ(QApplication::focusWidget(), view->menuButton());
    QStringList visited;
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"dayChart", "appScoresTableView", "addAppScoreButton", "historyButton",
                                    "statisticsButton", "fileMonitoringButton", "menuButton"}));
}

// Finds the accessible object named so among the children of the given one, depth first.
QAccessibleInterface* findAccessible(QAccessibleInterface* parent, const QString& name, int depth = 6) {
    if (parent == nullptr || depth == 0) {
        return nullptr;
    }
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child != nullptr && child->text(QAccessible::Name) == name) {
            return child;
        }
        if (QAccessibleInterface* found = findAccessible(child, name, depth - 1)) {
            return found;
        }
    }
    return nullptr;
}

TEST_F(DigestTest, TheDigestAndItsControlsWithoutTextAreInTheAccessibilityTree) {
    auto* view = open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    QAccessibleInterface* digestWindow = nullptr;
    for (int i = 0; i < application->childCount(); ++i) {
        if (application->child(i) != nullptr && application->child(i)->object() == view->window()) {
            digestWindow = application->child(i);
        }
    }
    ASSERT_NE(digestWindow, nullptr) << "the popup is one of the application's windows";
    EXPECT_EQ(digestWindow->text(QAccessible::Name), "Today - Penmark");
    EXPECT_EQ(digestWindow->role(), QAccessible::Window);
    EXPECT_EQ(application->indexOfChild(digestWindow) >= 0, true);
    EXPECT_EQ(digestWindow->parent()->object(), qApp);

    // Controls drawn without words carry names; the chart says its figures.
    EXPECT_NE(findAccessible(digestWindow, "More"), nullptr);
    EXPECT_NE(findAccessible(digestWindow, "Watch another application"), nullptr);
    QAccessibleInterface* chart = findAccessible(digestWindow, "Words per hour");
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->text(QAccessible::Description).contains("4 words"))
        << chart->text(QAccessible::Description).toStdString();
}

TEST_F(DigestTest, WithoutAnyApplicationTheNoticeShowsAndTheHistoryButtonIsOff) {
    whitelist->removeApplication(PMKApplicationId("writer"));
    whitelist->removeApplication(PMKApplicationId("notes"));
    auto* view = open();
    EXPECT_TRUE(view->applicationScoresViewController()->instructionView()->isVisibleTo(view));
    EXPECT_FALSE(view->historyButton()->isEnabled());
    EXPECT_EQ(view->totalsViewController()->appTotalCountLabel()->text(), "0 words");
}

TEST_F(DigestTest, RemovalAsksUnlessTurnedOffAndTheTotalDropsAtOnce) {
    auto* view = open();
    auto* list = view->applicationScoresViewController();
    auto* table = list->appScoresTableView();
    EXPECT_EQ(item().toolTip(), "7 words");

    // Cancelled, with "Do not ask again" ticked: kept, and the question is off from now on.
    answer = {true, true};
    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(asked, QStringList{"writer"});
    EXPECT_TRUE(whitelist->knows(PMKApplicationId("writer")));
    EXPECT_TRUE(digest->isShowingPanel());
    EXPECT_TRUE(digest->digestPresenter().permitsPermanentRemoval());

    table->selectRow(0);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(asked.size(), 1); // not asked again
    EXPECT_FALSE(whitelist->knows(PMKApplicationId("writer")));
    EXPECT_EQ(rows(*view), QStringList{"Notes 0"});
    EXPECT_EQ(item().toolTip(), "0 words");
}

TEST_F(DigestTest, ConfirmedRemovalGoesAhead) {
    auto* view = open();
    answer = {false, false};
    auto* table = view->applicationScoresViewController()->appScoresTableView();
    table->selectRow(1);
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(asked, QStringList{"notes"});
    EXPECT_FALSE(whitelist->knows(PMKApplicationId("notes")));
    EXPECT_FALSE(digest->digestPresenter().permitsPermanentRemoval());
}

TEST_F(DigestTest, ApplicationsAreAddedFromTheRunningOnesAndFromDesktopFiles) {
    auto* view = open();
    auto* list = view->applicationScoresViewController();
    list->addAppScoreButton()->click();
    auto* menu = list->availableAppsMenu();
    ASSERT_EQ(menu->actions().size(), 3);
    menu->hide();
    menu->actions().at(2)->trigger();
    EXPECT_TRUE(whitelist->knows(PMKApplicationId("editor")));
    EXPECT_EQ(rows(*view), QStringList({"Writer 7", "Editor 0", "Notes 0"}));

    // A desktop file of an application is added; a file that is none is skipped without a message.
    QFile entry(folder.filePath("org.example.Draft.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Draft\nExec=/bin/false\n");
    entry.close();
    chosenFiles = {entry.fileName(), folder.filePath("missing.desktop")};
    list->addAppScoreButton()->click();
    menu->hide();
    menu->findChild<QAction*>("selectAppItem")->trigger();
    EXPECT_TRUE(whitelist->knows(PMKApplicationId("org.example.Draft")));
    EXPECT_EQ(whitelist->applications()->count(), 4u);
}

// On a StatusNotifierItem tray the item's clicks arrive whatever dialog is modal.
TEST_F(DigestTest, ClicksOnTheItemWhileADialogOfTheDigestIsOpenBringTheDialogForwardAndDeleteNothing) {
    auto* view = open();
    QPointer<PMKPanelWindow> window = digest->panel()->window();
    auto* list = view->applicationScoresViewController();
    whileChoosing = [&](QWidget* parent) {
        EXPECT_TRUE(window->isAncestorOf(parent));
        runDialog(parent, [&] {
            item().statusItemButtonClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
            item().statusItemButtonClicked(QSystemTrayIcon::Context, Qt::NoModifier);
            EXPECT_TRUE(digest->isShowingPanel());
            EXPECT_FALSE(mainMenu.menu()->isVisible());
        });
    };
    list->addAppScoreButton()->click();
    list->availableAppsMenu()->hide();
    list->availableAppsMenu()->findChild<QAction*>("selectAppItem")->trigger();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(digest->isShowingPanel());
    EXPECT_TRUE(window->isVisible());

    // The removal question is answered after the digest was closed under it (as when the tray goes
    // away): the removal goes ahead on the list that asked, which goes only afterwards.
    answer = {false, false};
    whileAsked = [&](QWidget* parent) {
        runDialog(parent, [&] {
            statusBar->ensurePanelIsDismissed();
            EXPECT_FALSE(digest->isShowingPanel());
        });
        EXPECT_FALSE(window.isNull());
    };
    list->appScoresTableView()->selectRow(1);
    QTest::keyClick(list->appScoresTableView(), Qt::Key_Delete);
    EXPECT_EQ(asked, QStringList{"notes"});
    EXPECT_FALSE(whitelist->knows(PMKApplicationId("notes")));
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    // The item's click opens a new digest as ever.
    whileAsked = nullptr;
    whileChoosing = nullptr;
    EXPECT_NE(open(), nullptr);
}

// A desktop without a system tray: the digest is an ordinary window with a note that says so.
class DigestWithoutTrayTest : public DigestTest {
protected:
    void SetUp() override {
        trayAvailable = false;
        DigestTest::SetUp();
    }
    PMKPanelWindow* window() const {
        return digest->panel() != nullptr ? digest->panel()->window() : nullptr;
    }
};

TEST_F(DigestWithoutTrayTest, TheDigestIsAWindowWithTheNoteAndItsMenuButtonQuits) {
    ASSERT_TRUE(digest->isShowingPanel());
    PMKPanelWindow* shown = window();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowType(), Qt::Window);
    EXPECT_FALSE(shown->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(shown->windowTitle(), "Today - Penmark");
    EXPECT_TRUE(shown->noteLabel()->isVisible());
    // On this desktop (not GNOME), no advice for GNOME; the note says there was no tray at the start.
    EXPECT_EQ(shown->noteLabel()->text(), PMKStatusBarWireframe::noTrayNote());
    EXPECT_FALSE(shown->noteLabel()->text().contains("GNOME"));
    EXPECT_TRUE(shown->noteLabel()->text().contains("keeps counting"));
    EXPECT_TRUE(shown->noteLabel()->text().contains("start penmark again"));
    EXPECT_FALSE(shown->warningBanner()->isVisible());
    // On GNOME the note says what brings a tray there.
    EXPECT_TRUE(PMKStatusBarWireframe::noTrayNote(PMKStatusBarWireframe::NoTray::atStart,
                                                  PMKStatusBarWireframe::Desktop::gnome)
                    .contains("gnome-shell-extension-appindicator"));
    EXPECT_EQ(saved, 1);

    // It came by itself (no click asked for it): it was shown without taking the keyboard, which
    // rests on the window itself, where no typed space or Return opens anything; Tab reaches the menu.
    EXPECT_TRUE(QuietWindow::isQuiet(shown));
    EXPECT_EQ(shown->focusWidget(), shown);
    QMenu* menu = digest->view()->menuButton()->menu();
    ASSERT_EQ(menu, mainMenu.menu());
    QAction* quit = menu->findChild<QAction*>("quitMenuItem");
    ASSERT_NE(quit, nullptr);
    ASSERT_TRUE(menu->actions().contains(quit));
    quit->trigger();
    EXPECT_EQ(quits, 1);
}

TEST_F(DigestWithoutTrayTest, ClosingTheWindowKeepsPenmarkAndShowingItAgainBringsItBack) {
    const std::pair<const char*, std::function<void(PMKPanelWindow&)>> closings[] = {
        {"close button",
         [](PMKPanelWindow& w) {
             w.close();
         }},
        {"Escape",
         [](PMKPanelWindow& w) {
             QTest::keyClick(&w, Qt::Key_Escape);
         }},
        {"Ctrl+W",
         [](PMKPanelWindow& w) {
             QTest::keyClick(&w, Qt::Key_W, Qt::ControlModifier);
         }},
    };
    for (const auto& [name, close] : closings) {
        statusBar->showPanel();
        ASSERT_TRUE(digest->isShowingPanel()) << name;
        PMKPanelWindow* shown = window();
        makeWindowActive(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown)) << name;
        close(*shown);
        EXPECT_FALSE(digest->isShowingPanel()) << name;
        EXPECT_TRUE(statusBar->trayAvailability()->isPolling()) << name;
    }
    EXPECT_EQ(quits, 0);

    // A second start asks to show the digest: the window comes back, with its note; asked again while
    // shown, the same window comes to the front.
    statusBar->showPanel();
    PMKPanelWindow* shown = window();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowType(), Qt::Window);
    EXPECT_TRUE(shown->noteLabel()->isVisible());
    statusBar->showPanel();
    EXPECT_EQ(window(), shown);
}

TEST_F(DigestWithoutTrayTest, ATrayThatComesShowsTheIconAndOneThatGoesBringsTheWindowBack) {
    PMKPanelWindow* shown = window();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(item().trayIcon()->isVisible());
    ASSERT_TRUE(statusBar->trayAvailability()->isPolling());

    trayAvailable = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return item().trayIcon()->isVisible(); }, 2000));
    EXPECT_FALSE(statusBar->trayAvailability()->isPolling());
    // The open window stays, without the note; a click on the icon closes it and the next one opens
    // the popup.
    EXPECT_EQ(window(), shown);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->noteLabel()->isVisible());
    item().statusItemButtonClicked(QSystemTrayIcon::Trigger, Qt::NoModifier);
    EXPECT_FALSE(digest->isShowingPanel());
    open();
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->windowType(), Qt::Popup);
    EXPECT_FALSE(window()->noteLabel()->isVisible());

    // The tray goes away while the popup is open: the digest is a window again, which says the tray went
    // away and the icon comes back with it.
    trayAvailable = false;
    statusBar->trayAvailability()->recheck();
    ASSERT_TRUE(digest->isShowingPanel());
    EXPECT_EQ(window()->windowType(), Qt::Window);
    EXPECT_TRUE(window()->noteLabel()->isVisible());
    EXPECT_EQ(window()->noteLabel()->text(),
              PMKStatusBarWireframe::noTrayNote(PMKStatusBarWireframe::NoTray::wentAway));
    EXPECT_TRUE(window()->noteLabel()->text().contains("went away"));
    EXPECT_TRUE(window()->noteLabel()->text().contains("comes back"));
    EXPECT_TRUE(statusBar->trayAvailability()->isPolling());
}

// The window is the only display of a desktop without a tray and stays open for hours: it follows the
// words as they are counted and says so while the counts cannot be saved.
TEST_F(DigestWithoutTrayTest, TheWindowFollowsTheCountsAndSaysWhileSavesFail) {
    ASSERT_NE(window(), nullptr);
    DigestViewController* view = digest->view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->totalsViewController()->appTotalCountLabel()->text(), "7 words");
    recording->scores = {score(application("writer", "Writer"), {{9, 3}, {10, 4}, {11, 5}})};
    center->post(PMKWordCountDidIncreaseNotification);
    EXPECT_EQ(view->totalsViewController()->appTotalCountLabel()->text(), "12 words");
    EXPECT_EQ(rows(*view).front(), "Writer 12");

    const QString noTray = PMKStatusBarWireframe::noTrayNote();
    EXPECT_EQ(window()->noteLabel()->text(), noTray);
    center->post(PMKRecordFilesDidFailToSaveNotification, nullptr,
                 {{PMKRecordFilesSaveKey::files, QStringList{"word_count_stats.plist"}},
                  {PMKRecordFilesSaveKey::reason, QStringLiteral("No space left on device")}});
    // The warning stands apart from the note, as a banner with the warning icon.
    EXPECT_EQ(window()->noteLabel()->text(), noTray);
    EXPECT_TRUE(window()->warningBanner()->isVisible());
    EXPECT_EQ(window()->warningLabel()->text(), PMKStatusBarWireframe::savesFailingNote());
    // Closed and shown again (a second start), it still says so.
    window()->close();
    statusBar->showPanel();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->warningBanner()->isVisible());
    EXPECT_EQ(window()->warningLabel()->text(), PMKStatusBarWireframe::savesFailingNote());
    center->post(PMKRecordFilesDidSaveNotification);
    EXPECT_EQ(window()->noteLabel()->text(), noTray);
    EXPECT_FALSE(window()->warningBanner()->isVisible());
    // Closed, it no longer follows the words.
    window()->close();
    center->post(PMKWordCountDidIncreaseNotification);
    EXPECT_FALSE(digest->isShowingPanel());
}

} // namespace

// An XEmbed tray (a panel's, trayer) that goes away says nothing: it is noticed within the interval, the
// digest becomes the window, and the icon comes back with the next tray.
TEST_F(DigestTest, AnXEmbedTrayThatGoesAwayIsNoticedAndTheIconComesBackWithTheNext) {
    EXPECT_TRUE(statusBar->trayAvailability()->isWatchingTray());
    trayAvailable = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return digest->isShowingPanel(); }, 2000));
    ASSERT_NE(digest->panel()->window(), nullptr);
    EXPECT_EQ(digest->panel()->window()->windowType(), Qt::Window);
    EXPECT_TRUE(digest->panel()->window()->noteLabel()->isVisible());
    EXPECT_TRUE(statusBar->trayAvailability()->isPolling());
    EXPECT_FALSE(statusBar->trayAvailability()->isWatchingTray());

    trayAvailable = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusBar->hasTray(); }, 30000));
    EXPECT_TRUE(item().trayIcon()->isVisible());
    EXPECT_TRUE(statusBar->trayAvailability()->isWatchingTray());
    // A second start: the digest comes to the front of the window shown.
    statusBar->showPanel();
    EXPECT_TRUE(digest->isShowingPanel());
}

TEST_F(DigestTest, SaysWhyWordsCountInTheTotalOnlyWhileTheDesktopDoesNotTellTheFrontmostApplication) {
    DigestViewController* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->perApplicationNoticeLabel()->isHidden());

    statusBar->statusBarPresenter().statusBarItemClicked();
    ASSERT_FALSE(digest->isShowingPanel());
    perApplicationNotice = QStringLiteral("Words count in the total only: turn on the extension.");
    view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->perApplicationNoticeLabel()->isHidden());
    EXPECT_EQ(view->perApplicationNoticeLabel()->text(), perApplicationNotice);
    EXPECT_EQ(view->perApplicationNoticeLabel()->textFormat(), Qt::PlainText);
}

// GNOME's extension turned on while the digest is open: the notice goes at the extension's first report,
// without a word typed or the digest opened again, and words typed on still show.
TEST_F(DigestTest, TheNoticeGoesWhileTheDigestIsOpenOnceTheDesktopTellsTheFrontmostApplication) {
    reportedFocus = std::make_shared<ReportedFocusWorkspace>(nullptr, QStringLiteral("ubuntu:GNOME"), center);
    DigestViewController* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->perApplicationNoticeLabel()->isHidden());
    EXPECT_TRUE(view->perApplicationNoticeLabel()->text().contains("gnome-extensions enable"));

    reportedFocus->reportActiveApplication(QStringLiteral("org.gnome.TextEditor.desktop"));
    EXPECT_TRUE(view->perApplicationNoticeLabel()->isHidden());
    EXPECT_EQ(digest->view(), view);

    recording->allApplications += 5;
    center->post(PMKWordCountDidIncreaseNotification);
    EXPECT_TRUE(view->allApplicationsTotalLabel()->text().contains(QLocale().toString(1239)));
    EXPECT_TRUE(view->perApplicationNoticeLabel()->isHidden());

    // Closed, the digest hears nothing more; opened again, it shows no notice.
    statusBar->statusBarPresenter().statusBarItemClicked();
    ASSERT_FALSE(digest->isShowingPanel());
    center->post(WorkspaceFrontmostUnknownReasonDidChangeNotification, reportedFocus.get());
    view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->perApplicationNoticeLabel()->isHidden());
}

TEST_F(DigestTest, TheListGrowsToTenApplicationsBeforeItScrolls) {
    for (int i = 0; i < 6; ++i) {
        whitelist->addApplication(
            application(QStringLiteral("extra%1").arg(i), QStringLiteral("Extra %1").arg(i)));
    }
    DigestViewController* view = open();
    ASSERT_NE(view, nullptr);
    QTableView* list = view->findChild<QTableView*>(QStringLiteral("appScoresTableView"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 8);
    QApplication::processEvents();
    // Where the screen leaves room for them (a 1024x600 screen, or 960x540 points at scale 2, scrolls
    // sooner).
    if (list->screen()->availableGeometry().height() >= 700) {
        EXPECT_EQ(list->verticalScrollBar()->maximum(), 0) << "eight applications are shown whole";
    }

    statusBar->statusBarPresenter().statusBarItemClicked();
    for (int i = 6; i < 10; ++i) {
        whitelist->addApplication(
            application(QStringLiteral("extra%1").arg(i), QStringLiteral("Extra %1").arg(i)));
    }
    view = open();
    list = view->findChild<QTableView*>(QStringLiteral("appScoresTableView"));
    ASSERT_EQ(list->model()->rowCount(), 12);
    QApplication::processEvents();
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "beyond ten the list scrolls";
}

// Names as desktops give them: short, long, right to left.
QString nameOfApplication(int i) {
    static const QStringList names{
        QStringLiteral("Writer"),
        QStringLiteral("Notes"),
        QStringLiteral("A Very Long Application Name That Goes On And On, As Some Desktops Name Them"),
        QStringLiteral("محرر النصوص"),
        QStringLiteral("עורך טקסט"),
        QStringLiteral("Draft")};
    return i < names.size() ? names.at(i) : QStringLiteral("Editor %1").arg(i);
}

// Where a widget is on the screen.
QRect onScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Keeps the picture beside the test program, under this run's name.
void keepPicture(QWidget& window, const QString& name) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + program + QLatin1Char('-') + name + ".png"));
}

// The digest of 1, 8 and 30 watched applications on this run's screen: the window stays on the screen,
// the add button and the window buttons are whole and under no row, the list shows up to ten rows whole
// and scrolls to the last one beyond.
TEST_F(DigestTest, EveryWatchedApplicationAndEveryButtonCanBeReachedAtAnySize) {
    for (const int count : {1, 8, 30}) {
        SCOPED_TRACE(count);
        for (const auto& watched : whitelist->applications()->toSet()) {
            whitelist->removeApplication(PMKApplicationId(watched->identifier()));
        }
        recording->scores.clear();
        for (int i = 0; i < count; ++i) {
            const auto added = application(QStringLiteral("app%1").arg(i), nameOfApplication(i));
            whitelist->addApplication(added);
            recording->scores.push_back(score(added, {{9, quint64(100 + i)}}));
        }
        DigestViewController* view = open();
        ASSERT_NE(view, nullptr);
        QWidget* panel = view->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        QApplication::processEvents();
        auto* scores = view->applicationScoresViewController();
        QTableView* list = scores->appScoresTableView();
        ASSERT_EQ(list->model()->rowCount(), count);

        const QRect area = panel->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(panel->frameGeometry())) << panel->height() << " on " << area.height();
        const QRect listArea = onScreen(list);
        for (QWidget* button :
             std::initializer_list<QWidget*>{scores->addAppScoreButton(), view->historyButton(),
                                             view->statisticsButton(), view->fileMonitoringButton()}) {
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            EXPECT_TRUE(onScreen(panel).contains(onScreen(button))) << button->objectName().toStdString();
            EXPECT_FALSE(listArea.intersects(onScreen(button))) << button->objectName().toStdString();
            EXPECT_GE(button->height(), button->minimumSizeHint().height())
                << button->objectName().toStdString();
        }
        const int rowHeight = list->verticalHeader()->defaultSectionSize();
        const int rowsShown = list->viewport()->height() / rowHeight;
        if (count <= PMKAppScoresTableView::mostRowsShown && rowsShown >= count) {
            EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
        } else {
            EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the rest is reached by scrolling";
            EXPECT_TRUE(list->verticalScrollBar()->isVisible());
            list->setFocus();
            QTest::keyClick(list, Qt::Key_End);
            const QRect last = list->visualRect(list->model()->index(count - 1, 0));
            EXPECT_TRUE(list->viewport()->rect().contains(last)) << "End shows the last row";
        }
        // Ten rows or as many as the screen leaves room for, never fewer than the least.
        EXPECT_GE(rowsShown, std::min(count, PMKAppScoresTableView::leastRowsShown));
        if (area.height() >= 1000) {
            EXPECT_GE(rowsShown, std::min(count, PMKAppScoresTableView::mostRowsShown));
        }
        keepPicture(*panel, QStringLiteral("digest-%1-applications").arg(count));
        statusBar->statusBarPresenter().statusBarItemClicked();
        ASSERT_FALSE(digest->isShowingPanel());
    }
}

// The window shown without a tray, on this run's screen, with many applications: once the failed-save
// warning comes, and again when the tray comes and goes, the list gives way and scrolls while the add button
// and the window buttons stay whole, and the window stays inside the screen's available area.
TEST_F(DigestWithoutTrayTest, TheWindowKeepsEveryButtonWithTheWarningAndAfterASecondLossOfTheTray) {
    for (int i = 0; i < 30; ++i) {
        const auto added = application(QStringLiteral("app%1").arg(i), nameOfApplication(i));
        whitelist->addApplication(added);
        recording->scores.push_back(score(added, {{9, quint64(100 + i)}}));
    }
    center->post(PMKWordCountDidIncreaseNotification);
    const auto expectWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        PMKPanelWindow* panel = window();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
        QApplication::processEvents();
        DigestViewController* view = digest->view();
        auto* scores = view->applicationScoresViewController();
        QTableView* list = scores->appScoresTableView();
        const QRect area = panel->screen()->availableGeometry();
        EXPECT_TRUE(area.contains(panel->frameGeometry())) << panel->height() << " on " << area.height();
        EXPECT_GE(panel->height(), panel->minimumSizeHint().height())
            << panel->size().height() << " hint " << panel->sizeHint().height() << " fitting "
            << panel->fittingSize().height() << " content " << view->height() << "/"
            << view->minimumSizeHint().height();
        for (QWidget* button :
             std::initializer_list<QWidget*>{scores->addAppScoreButton(), view->historyButton(),
                                             view->statisticsButton(), view->fileMonitoringButton()}) {
            EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
            EXPECT_TRUE(onScreen(panel).contains(onScreen(button))) << button->objectName().toStdString();
            EXPECT_FALSE(onScreen(list).intersects(onScreen(button))) << button->objectName().toStdString();
        }
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "the rest is reached by scrolling";
        EXPECT_GE(list->viewport()->height(), list->verticalHeader()->defaultSectionSize());
    };
    expectWhole("at the start");
    center->post(PMKRecordFilesDidFailToSaveNotification, nullptr,
                 {{PMKRecordFilesSaveKey::files, QStringList{"word_count_stats.plist"}},
                  {PMKRecordFilesSaveKey::reason, QStringLiteral("No space left on device")}});
    ASSERT_TRUE(window()->warningBanner()->isVisible());
    expectWhole("with the warning");
    keepPicture(*window(), QStringLiteral("digest-no-tray-saves-failing"));

    trayAvailable = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return item().trayIcon()->isVisible(); }, 2000));
    window()->close();
    trayAvailable = false;
    statusBar->trayAvailability()->recheck();
    ASSERT_TRUE(digest->isShowingPanel());
    ASSERT_TRUE(window()->warningBanner()->isVisible());
    expectWhole("after a second loss of the tray");
    keepPicture(*window(), QStringLiteral("digest-tray-went-away"));
}

// An application added while the digest is open, through "Select App…", appears at once, and the popup
// takes the height of its longer list.
TEST_F(DigestTest, TheDigestGrowsWithAnApplicationAddedWhileItIsOpen) {
    for (int i = 0; i < 3; ++i) {
        whitelist->addApplication(
            application(QStringLiteral("more%1").arg(i), QStringLiteral("More %1").arg(i)));
    }
    DigestViewController* view = open();
    QWidget* panel = view->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    QApplication::processEvents();
    const int before = panel->height();
    auto* scores = view->applicationScoresViewController();
    ASSERT_EQ(scores->appCountsModel()->rowCount(), 5);

    QFile entry(folder.filePath("org.example.Draft.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Draft\nExec=/bin/false\n");
    entry.close();
    chosenFiles = {entry.fileName()};
    scores->addAppScoreButton()->click();
    scores->availableAppsMenu()->hide();
    scores->availableAppsMenu()->findChild<QAction*>("selectAppItem")->trigger();
    // The new size follows through the event loop, as it does while the user looks.
    static_cast<void>(QTest::qWaitFor([&] { return panel->height() > before; }, 2000));
    ASSERT_TRUE(digest->isShowingPanel());
    view = digest->view();
    EXPECT_TRUE(rows(*view).contains("Draft 0")) << rows(*view).join(", ").toStdString();
    QTableView* list = view->applicationScoresViewController()->appScoresTableView();
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0) << "six rows are shown whole";
    EXPECT_GT(panel->height(), before) << "the popup took the longer list's height";
    EXPECT_TRUE(panel->screen()->availableGeometry().contains(panel->frameGeometry()));
}

// The words: the document window has one name wherever it is opened; the removal question names the
// application it removes and its title says what and whose.
TEST_F(DigestTest, TheDocumentWindowHasOneNameAndTheRemovalQuestionNamesTheApplication) {
    DigestViewController* view = open();
    ASSERT_NE(view, nullptr);
    QAction* menuItem = mainMenu.menu()->findChild<QAction*>(QStringLiteral("fileMonitoringMenuItem"));
    ASSERT_NE(menuItem, nullptr);
    EXPECT_EQ(view->fileMonitoringButton()->text(), QStringLiteral("&Documents"));
    EXPECT_EQ(menuItem->text(), view->fileMonitoringButton()->text().remove(u'&'));

    QString title;
    QString question;
    QTimer::singleShot(0, [&] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(shown); box != nullptr && box->isVisible()) {
                title = box->windowTitle();
                question = box->text();
                box->reject();
            }
        }
    });
    const auto answer = AppDataRemovalDialog::run(QStringLiteral("Writer"), nullptr);
    EXPECT_TRUE(answer.cancelsRemoval);
    EXPECT_EQ(title, QStringLiteral("Stop Watching an Application - ") + QCoreApplication::applicationName());
    EXPECT_TRUE(question.contains(QStringLiteral("“Writer”"))) << question.toStdString();
}
