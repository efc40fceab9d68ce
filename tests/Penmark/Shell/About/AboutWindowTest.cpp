#include "Penmark/Shell/About/AboutWindowController.h"
#include "Penmark/Shell/About/ColoredView.h"
#include "Penmark/Shell/About/DynamicAppearanceWebView.h"
#include "Penmark/Shell/About/LinkTextField.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestApplication.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString page = QStringLiteral(":/Penmark/About.html");
const QString fallbackSupport = QStringLiteral("https://fallback.penmark.test/");

struct VersionCase {
    const char* name;
    const char* versionTemplate;
    QVariantMap dictionary;
    const char* shown;
};

class VersionTextTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, FillsThePlaceholders) {
    EXPECT_EQ(AboutWindowController::versionText(GetParam().versionTemplate, Infos{GetParam().dictionary}),
              GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Placeholders, VersionTextTest,
    testing::Values(VersionCase{"both",
                                "Version VVVV (BB)",
                                {{"CFBundleShortVersionString", "1.4.0"}, {"CFBundleVersion", "123"}},
                                "Version 1.4.0 (123)"},
                    VersionCase{"numeric build",
                                "Version VVVV (BB)",
                                {{"CFBundleShortVersionString", "1.4.0"}, {"CFBundleVersion", 123}},
                                "Version 1.4.0 (?)"},
                    VersionCase{"neither", "Version VVVV (BB)", {}, "Version ? (?)"},
                    VersionCase{"no placeholders", "Penmark", {{"CFBundleVersion", "123"}}, "Penmark"}));

class AboutWindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureTestApplication(); }

    std::unique_ptr<AboutWindowController> controller(const QString& path, const QVariantMap& dictionary) {
        return std::make_unique<AboutWindowController>(Infos{dictionary}, path, fallbackSupport,
                                                       [this](const QUrl& url) {
                                                           opened.push_back(url);
                                                           return true;
                                                       });
    }

    static QPalette darkPalette() {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        palette.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        palette.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
        return palette;
    }

    std::vector<QUrl> opened;
};

TEST_F(AboutWindowTest, ShowsTheCreditsAndVersionAndComesBackWithoutReloading) {
    auto about = controller(page, {{"CFBundleShortVersionString", "1.4.0"}, {"CFBundleVersion", "123"}});
    about->showWindow();
    QWidget* window = about->window();
    ASSERT_TRUE(about->creditsAreLoaded());
    EXPECT_TRUE(window->isVisible());
    auto* view = window->findChild<DynamicAppearanceWebView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->toPlainText().contains("Credits"));
    EXPECT_EQ(window->findChild<QLabel*>("versionTextField")->text(), "Version 1.4.0 (build 123)");

    window->close();
    about->showWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(view->appearanceUpdates(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());

    // Closing only hides the window; it goes with its controller.
    const QPointer<QWidget> watched(window);
    about.reset();
    EXPECT_TRUE(watched.isNull());
}

// From the keyboard alone: Tab goes through the page's links and on to "Penmark on the web", then back
// round; Return on it opens the web page.
TEST_F(AboutWindowTest, TabReachesTheWebLinkAndComesRound) {
    auto about = controller(page, {});
    about->showWindow();
    QWidget* window = about->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    auto* link = window->findChild<LinkTextField*>("supportLink");
    auto* view = window->findChild<DynamicAppearanceWebView*>();
    ASSERT_TRUE(link && view);
    view->setFocus(Qt::TabFocusReason);
    QStringList stops;
    for (int step = 0; step < 40 && QApplication::focusWidget() != link; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops << QApplication::focusWidget()->objectName();
    }
    ASSERT_EQ(QApplication::focusWidget(), link) << stops.join(", ").toStdString();
    QTest::keyClick(link, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);
    QTest::keyClick(link, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view) << "round to the page";
    window->close();
}

TEST_F(AboutWindowTest, AMissingPageKeepsTheWindowClosedUntilAReadSucceeds) {
    QTemporaryDir folder;
    const QString path = folder.filePath("About.html");
    auto about = controller(path, {});
    about->showWindow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(about->creditsAreLoaded());
    EXPECT_FALSE(about->window()->isVisible());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<p>Penmark credits</p>");
    file.close();
    about->showWindow();
    EXPECT_TRUE(about->creditsAreLoaded());
    EXPECT_TRUE(about->window()->isVisible());
    about->window()->close();

    // A controller that ends before the closing it deferred runs leaves nothing behind to close.
    auto ended = controller(folder.filePath("Missing.html"), {});
    ended->showWindow();
    const QPointer<QWidget> endedWindow(ended->window());
    ended.reset();
    EXPECT_TRUE(endedWindow.isNull());
    QCoreApplication::processEvents();
}

TEST_F(AboutWindowTest, OpensOnlyWebAddresses) {
    auto about = controller(page, {{"SupportURL", "https://support.penmark.test/"}});
    about->showWindow();
    auto* view = about->window()->findChild<DynamicAppearanceWebView*>();
    for (const char* address :
         {"https://www.qt.io/", "file:///etc/passwd", "javascript:alert(1)", "http://x.test/a"}) {
        emit view->anchorClicked(QUrl(address));
    }
    auto* link = about->window()->findChild<LinkTextField*>("supportLink");
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl("https://www.qt.io/"), QUrl("http://x.test/a"),
                                         QUrl("https://support.penmark.test/")}));
    about->window()->close();

    opened.clear();
    auto fallback = controller(page, {{"SupportURL", 42}});
    EXPECT_TRUE(fallback->window()->findChild<LinkTextField*>("supportLink")->open());
    auto invalid = controller(page, {{"SupportURL", "no address at all"}});
    EXPECT_FALSE(invalid->window()->findChild<LinkTextField*>("supportLink")->open());
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl(fallbackSupport)}));
}

TEST_F(AboutWindowTest, FollowsThePaletteWithReadableLinks) {
    auto about = controller(page, {{"CFBundleShortVersionString", "1.4.0"}, {"CFBundleVersion", "123"}});
    about->showWindow();
    QWidget* window = about->window();
    auto* view = window->findChild<DynamicAppearanceWebView*>();
    EXPECT_FALSE(view->isDarkAppearance());
    EXPECT_TRUE(window->grab().save("about-light.png"));

    window->setPalette(darkPalette());
    EXPECT_TRUE(view->isDarkAppearance());
    EXPECT_EQ(view->appearanceUpdates(), 2);
    // The dark palette's pure blue would vanish on its dark window: the page uses a light blue instead.
    const QString style = DynamicAppearanceWebView::styleSheet(view->palette());
    EXPECT_FALSE(style.contains("#0000ff"));
    EXPECT_TRUE(style.contains("#eeeeee"));
    EXPECT_TRUE(window->grab().save("about-dark.png"));
    window->close();
}

TEST(ColoredViewTest, PicksTheColoursOfTheAppearance) {
    ensureTestApplication();
    ColoredView view;
    view.backgroundColor = QColor(Qt::blue);
    view.darkBackgroundColor = QColor(Qt::darkBlue);
    view.borderColor = QColor(Qt::gray);
    EXPECT_EQ(view.effectiveBackgroundColor(), QColor(Qt::blue));
    EXPECT_EQ(view.effectiveBorderColor(), QColor(Qt::gray));

    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, Qt::black);
    dark.setColor(QPalette::WindowText, Qt::white);
    view.setPalette(dark);
    EXPECT_EQ(view.effectiveBackgroundColor(), QColor(Qt::darkBlue));
    EXPECT_EQ(view.effectiveBorderColor(), QColor(Qt::gray));

    ColoredView plain;
    EXPECT_EQ(plain.effectiveBackgroundColor(), plain.palette().color(QPalette::AlternateBase));
}

} // namespace
