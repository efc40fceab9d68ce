#include "Platform/Input/X11FocusOwner.h"

#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

// The focus as a desktop moves it, on a private X server: windows of "ours" (one with a window inside
// it) and a window of another program.
class X11FocusOwnerTest : public ::testing::Test {
protected:
    using WindowId = X11FocusOwner::WindowId;

    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (!XvfbServer::haveProgram("Xvfb")) {
            GTEST_SKIP() << "Xvfb is needed";
        }
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        connection = xcb_connect(server.displayName().toLocal8Bit().constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        ours = makeWindow(root);
        inside = makeWindow(ours);
        theirs = makeWindow(root);
    }

    void TearDown() override {
        if (connection != nullptr) {
            xcb_disconnect(connection);
        }
    }

    WindowId makeWindow(WindowId parent) {
        const WindowId window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, parent, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(connection, window);
        sync();
        return window;
    }

    void sync() {
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    void focus(WindowId window) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        sync();
    }

    XvfbServer server;
    xcb_connection_t* connection = nullptr;
    WindowId root = 0;
    WindowId ours = 0;
    WindowId inside = 0;
    WindowId theirs = 0;
    bool popupShown = false;
};

TEST_F(X11FocusOwnerTest, AsksTheServerWhereTheFocusIsAtEachQuestion) {
    X11FocusOwner owner([this] { return std::vector<WindowId>{ours}; }, [this] { return popupShown; });
    const struct {
        const char* what;
        WindowId focus;
        bool popup;
        bool toUs;
    } cases[] = {
        {"another program's window", theirs, false, false},
        {"our window", ours, false, true},
        {"a window inside ours", inside, false, true},
        {"back to the other program", theirs, false, false},
        {"the pointer's window", XCB_INPUT_FOCUS_POINTER_ROOT, false, false},
        {"nothing", XCB_NONE, false, false},
        {"our popup holds the keyboard", theirs, true, true},
        {"our popup closed", theirs, false, false},
    };
    for (const auto& step : cases) {
        focus(step.focus);
        popupShown = step.popup;
        EXPECT_EQ(owner.focusIsOnOwnWindow(connection), step.toUs) << step.what;
    }
}

// Where a window manager reports the focus's moves, a key press asks the server only after a move (or a
// change of our windows); where none does, every question asks.
TEST_F(X11FocusOwnerTest, AsksAgainOnlyAfterAReportedMoveWhereMovesAreReported) {
    std::vector<WindowId> own{ours};
    X11FocusOwner owner([&] { return own; }, [] { return false; });
    owner.setFocusMovesReported(true);
    focus(theirs);
    EXPECT_FALSE(owner.focusIsOnOwnWindow(connection));
    focus(ours); // not reported yet: the answer known stands
    EXPECT_FALSE(owner.focusIsOnOwnWindow(connection));
    owner.focusMayHaveMoved();
    EXPECT_TRUE(owner.focusIsOnOwnWindow(connection));
    // A window of ours that goes away changes the answer without a report.
    focus(theirs);
    own.clear();
    EXPECT_FALSE(owner.focusIsOnOwnWindow(connection));
    own = {theirs};
    EXPECT_TRUE(owner.focusIsOnOwnWindow(connection));
    // No longer reported: every question asks.
    owner.setFocusMovesReported(false);
    focus(ours);
    EXPECT_FALSE(owner.focusIsOnOwnWindow(connection));
    focus(theirs);
    EXPECT_TRUE(owner.focusIsOnOwnWindow(connection));
}

TEST_F(X11FocusOwnerTest, AWindowOfOursThatWentAwayIsNotOurs) {
    std::vector<WindowId> own{ours};
    X11FocusOwner owner([&] { return own; }, [] { return false; });
    focus(inside);
    EXPECT_TRUE(owner.focusIsOnOwnWindow(connection));
    xcb_destroy_window(connection, ours);
    own.clear();
    sync();
    EXPECT_FALSE(owner.focusIsOnOwnWindow(connection));
    // A program without a Qt application has no windows.
    EXPECT_TRUE(X11FocusOwner::qtApplicationWindows().empty());
    EXPECT_FALSE(X11FocusOwner::qtApplicationPopupIsShown());
}

} // namespace

namespace {

TEST(X11FocusOwnerKeyPresses, KnowsTheLatestKeyPressesItWasHandedByTheirServerTime) {
    X11FocusOwner owner([] { return std::vector<X11FocusOwner::WindowId>{}; }, [] { return false; });
    EXPECT_FALSE(owner.wasHandedKeyPress(1000));
    owner.noteOwnKeyPress(1000);
    EXPECT_TRUE(owner.wasHandedKeyPress(1000));
    EXPECT_FALSE(owner.wasHandedKeyPress(1001));
    // A press noted again (the shortcut's offer and the press itself) takes one place.
    for (unsigned long time = 2000; time < 2015; ++time) {
        owner.noteOwnKeyPress(time);
        owner.noteOwnKeyPress(time);
    }
    EXPECT_TRUE(owner.wasHandedKeyPress(1000));
    owner.noteOwnKeyPress(3000);
    EXPECT_FALSE(owner.wasHandedKeyPress(1000)) << "only the latest presses are kept";
    EXPECT_TRUE(owner.wasHandedKeyPress(3000));
    // A time of zero is no time.
    owner.noteOwnKeyPress(0);
    EXPECT_FALSE(owner.wasHandedKeyPress(0));
}

} // namespace
