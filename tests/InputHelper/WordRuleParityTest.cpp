// The same keys and buttons, typed on X11 and read by the keyboard helper on Wayland, make the same words.
#include "InputHelper/CategoryServer.h"
#include "InputHelper/EventDeviceReader.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Platform/Input/HelperEventMonitor.h"
#include "Platform/Input/X11GlobalEventMonitor.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One key or button: its kernel code (what the helper reads) and how xdotool presses it on X11.
struct Stroke {
    unsigned code;
    const char* key = nullptr; // an X key name, or
    int button = 0;            // an X pointer button
};

Stroke key(unsigned code, const char* name) {
    return {code, name, 0};
}
Stroke click(unsigned code, int button) {
    return {code, nullptr, button};
}

struct Case {
    const char* name;
    std::vector<Stroke> strokes;
    int words;
};

const std::vector<Case>& cases() {
    const Stroke space = key(KEY_SPACE, "space");
    const Stroke enter = key(KEY_ENTER, "Return");
    static const std::vector<Case> table = {
        {"word, space, back space, space",
         {key(KEY_W, "w"), key(KEY_O, "o"), key(KEY_R, "r"), key(KEY_D, "d"), space,
          key(KEY_BACKSPACE, "BackSpace"), space},
         2},
        {"abc, return, up, up, return",
         {key(KEY_A, "a"), key(KEY_B, "b"), key(KEY_C, "c"), enter, key(KEY_UP, "Up"), key(KEY_UP, "Up"),
          enter},
         2},
        {"escape and delete type", {key(KEY_ESC, "Escape"), space, key(KEY_DELETE, "Delete"), enter}, 2},
        {"function and navigation keys type",
         {key(KEY_F5, "F5"), key(KEY_TAB, "Tab"), key(KEY_HOME, "Home"), key(KEY_PAGEDOWN, "Next"), space},
         2},
        {"keypad", {key(KEY_KP1, "KP_1"), key(KEY_KPPLUS, "KP_Add"), key(KEY_KPENTER, "KP_Enter")}, 1},
        {"modifiers and media keys are no typing",
         {key(KEY_LEFTSHIFT, "Shift_L"), space, key(KEY_LEFTCTRL, "Control_L"),
          key(KEY_VOLUMEUP, "XF86AudioRaiseVolume"), key(KEY_CAPSLOCK, "Caps_Lock"), enter},
         0},
        {"left and right buttons end a word",
         {key(KEY_A, "a"), click(BTN_LEFT, 1), key(KEY_B, "b"), click(BTN_RIGHT, 3), click(BTN_LEFT, 1)},
         2},
        {"middle and side buttons don't",
         {key(KEY_A, "a"), click(BTN_MIDDLE, 2), key(KEY_B, "b"), click(BTN_SIDE, 8), click(BTN_EXTRA, 9),
          space},
         1},
    };
    return table;
}

// Words posted by a word observer over a monitor.
class WordCounter {
public:
    explicit WordCounter(std::shared_ptr<GlobalEventMonitor> monitor)
        : center_(NotificationCenter::create()), observer_(std::move(monitor), center_),
          token_(center_->addObserver(PMKWordCountDidIncreaseNotification, nullptr,
                                      [this](const Notification&) { ++words; })) {}
    int words = 0;

private:
    std::shared_ptr<NotificationCenter> center_;
    PMKWordObserver observer_;
    NotificationToken token_;
};

input_event event(unsigned type, unsigned code, int value) {
    input_event result{};
    result.type = static_cast<__u16>(type);
    result.code = static_cast<__u16>(code);
    result.value = value;
    return result;
}

} // namespace

TEST(WordRuleParityTest, TheSameStrokesMakeTheSameWordsOnX11AndThroughTheHelper) {
    ensureCoreApplication();
    if (!XvfbServer::haveProgram("Xvfb") || !XvfbServer::haveProgram("xdotool")) {
        GTEST_SKIP() << "Xvfb and xdotool are needed";
    }
    XvfbServer server;
    QString error;
    ASSERT_TRUE(server.start(&error)) << error.toStdString();
    auto x11 = std::make_shared<X11GlobalEventMonitor>(server.displayName());

    // The helper's side: a recorded device read as penmark-inputd reads it, its categories served on a
    // socket, and Penmark's monitor at the other end.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CategoryServer helper;
    helper.setAllowedUser(::getuid());
    ASSERT_TRUE(helper.listen(folder.filePath(QStringLiteral("socket"))));
    int device[2];
    ASSERT_EQ(::pipe2(device, O_NONBLOCK | O_CLOEXEC), 0);
    EventDeviceReader reader(device[0], QStringLiteral("keyboard"));
    QObject::connect(&reader, &EventDeviceReader::released, &helper, &CategoryServer::send);
    auto wayland =
        std::make_shared<HelperEventMonitor>(folder.filePath(QStringLiteral("socket")), [] { return false; });
    ASSERT_TRUE(processEventsUntil([&] { return wayland->isConnected(); }));

    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        WordCounter onX11(x11);
        WordCounter onWayland(wayland);
        // Everything X11 delivers is heard, so that the count is read once the last stroke arrived.
        int x11Heard = 0;
        const InputObservation hearing =
            x11->addMonitor(PMKWordObserver::eventMask, [&](const InputEvent&) { ++x11Heard; });
        ASSERT_TRUE(x11->isConnected());
        int x11Expected = 0;
        QStringList arguments;
        std::vector<input_event> recording;
        for (const Stroke& stroke : c.strokes) {
            if (stroke.key) {
                arguments << QStringLiteral("key") << QString::fromLatin1(stroke.key);
                ++x11Expected;
            } else {
                arguments << QStringLiteral("click") << QString::number(stroke.button);
                x11Expected += stroke.button == 1 || stroke.button == 3 ? 1 : 0;
            }
            recording.push_back(event(EV_KEY, stroke.code, 1));
            recording.push_back(event(EV_SYN, SYN_REPORT, 0));
            recording.push_back(event(EV_KEY, stroke.code, 0));
            recording.push_back(event(EV_SYN, SYN_REPORT, 0));
        }
        ASSERT_EQ(server.run(QStringLiteral("xdotool"), arguments), 0);
        EXPECT_TRUE(processEventsUntil([&] { return x11Heard >= x11Expected; }));
        const auto bytes = recording.size() * sizeof(input_event);
        ASSERT_EQ(::write(device[1], recording.data(), bytes), ssize_t(bytes));
        processEventsUntil([&] { return onWayland.words >= c.words && onX11.words >= c.words; }, 2000);
        processEventsFor(100);
        EXPECT_EQ(onX11.words, c.words) << "on X11";
        EXPECT_EQ(onWayland.words, c.words) << "through the helper";
    }
    ::close(device[1]);
}
