#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "tests/Penmark/Engine/WordDetection/FakeEventMonitor.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

InputEvent key(const QString& characters) {
    return {InputEventType::KeyUp, characters};
}
InputEvent keyDown(const QString& characters) {
    return {InputEventType::KeyDown, characters};
}
InputEvent left() {
    return {InputEventType::LeftMouseUp, {}};
}
InputEvent right() {
    return {InputEventType::RightMouseUp, {}};
}
InputEvent leftDown() {
    return {InputEventType::LeftMouseDown, {}};
}

class WordObserverTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeEventMonitor> monitor = std::make_shared<FakeEventMonitor>();
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::vector<Notification> posted;
    NotificationToken token = center->addObserver(PMKWordCountDidIncreaseNotification, nullptr,
                                                  [this](const Notification& n) { posted.push_back(n); });
};

} // namespace

TEST_F(WordObserverTest, WordRule) {
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        std::size_t words;
    };
    const Case cases[] = {
        {"letters and a space give one word", {key("a"), key("b"), key(" ")}, 1},
        {"two spaces give none", {key(" "), key(" ")}, 0},
        {"letter, left click, letter, return give two", {key("a"), left(), key("b"), key("\r")}, 2},
        {"letter and right click give one", {key("a"), right()}, 1},
        {"an empty key-up keeps the typing mark", {key("a"), key(""), key(" ")}, 1},
        {"an empty key-up alone starts no word", {key(""), key(" ")}, 0},
        {"a full stop keeps the word open", {key("a"), key("."), key(" ")}, 1},
        {"a full stop alone is typing", {key("."), key("\t")}, 1},
        {"consecutive delimiters and clicks count once", {key("a"), key(" "), left(), key("\n"), right()}, 1},
        {"an open word at the end is not counted", {key("a"), key("b")}, 0},
        {"only the first code unit counts: letter first", {key("a "), key("b ")}, 0},
        {"only the first code unit counts: space first", {key("a"), key(" b")}, 1},
        {"arrow and delete keys count as typing",
         {key(QString(QChar(0xF702))), key(QString(QChar(0x7F))), left()},
         1},
        {"an emoji counts as typing", {key(QStringLiteral("\U0001F600")), key(" ")}, 1},
        {"no-break and ideographic spaces end a word",
         {key("a"), key(QString(QChar(0x00A0))), key("b"), key(QString(QChar(0x3000)))},
         2},
        {"line and paragraph separators and NEL end a word",
         {key("a"), key(QString(QChar(0x2028))), key("b"), key(QString(QChar(0x2029))), key("c"),
          key(QString(QChar(0x85)))},
         3},
        {"key-downs and mouse-downs are not watched",
         {keyDown("a"), keyDown(" "), key("a"), leftDown(), keyDown(" ")},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        posted.clear();
        {
            PMKWordObserver observer(monitor, center);
            for (const InputEvent& event : c.events) {
                monitor->send(event);
            }
        }
        EXPECT_EQ(posted.size(), c.words);
    }
}

TEST_F(WordObserverTest, WatchesKeyUpAndMouseUpOnlyAndRemovesItsMonitorWhenReleased) {
    std::uint64_t installed = 0;
    {
        PMKWordObserver observer(monitor, center);
        ASSERT_EQ(monitor->installed.size(), 1u);
        installed = monitor->installed.begin()->first;
        EXPECT_EQ(monitor->installed.at(installed).mask, InputEventMask{0x814});
    }
    EXPECT_TRUE(monitor->installed.empty());
    EXPECT_EQ(monitor->removed, std::vector<std::uint64_t>{installed});
}

TEST_F(WordObserverTest, HandleEventIgnoresTypesOutsideTheMask) {
    PMKWordObserver observer(monitor, center);
    observer.handleEvent(key("a"));
    observer.handleEvent(keyDown(" "));
    observer.handleEvent(leftDown());
    EXPECT_TRUE(observer.algorithm().isTypingWord());
    EXPECT_TRUE(posted.empty());
}

TEST_F(WordObserverTest, PostsWithTheObserverAsObjectAndNoUserInfo) {
    PMKWordObserver observer(monitor, center);
    monitor->send(key("a"));
    monitor->send(left());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].name, "Word Count Did Increase");
    EXPECT_EQ(posted[0].object, &observer);
    EXPECT_TRUE(posted[0].userInfo.isEmpty());
}

TEST_F(WordObserverTest, ReleasingWithAnOpenWordPostsNothingAndANewObserverStartsClear) {
    {
        PMKWordObserver observer(monitor, center);
        monitor->send(key("a"));
    }
    PMKWordObserver next(monitor, center);
    EXPECT_FALSE(next.algorithm().isTypingWord());
    monitor->send(key(" "));
    EXPECT_TRUE(posted.empty());
}

TEST(WordObserverCollaboratorsTest, AnObserverWithoutACentreStopsTheProgramAtOnce) {
    auto monitor = std::make_shared<FakeEventMonitor>();
    EXPECT_DEATH(PMKWordObserver(monitor, nullptr), "without an event monitor or a notification centre");
}
