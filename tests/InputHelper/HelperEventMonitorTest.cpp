#include "Platform/Input/HelperEventMonitor.h"

#include "InputHelper/CategoryServer.h"
#include "Penmark/Engine/WordDetection/PMKHandlesCountingEvents.h"
#include "Penmark/Engine/WordDetection/PMKInputAlgorithm.h"
#include "Platform/Input/HelperAccessibilityTrust.h"
#include "tests/Platform/Input/X11TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class WordTally final : public PMKHandlesCountingEvents {
public:
    void tallyWord(PMKInputAlgorithm&) override { ++words; }
    int words = 0;
};

// The program's side of the keyboard helper against an in-process helper: the word rule fed from the
// stream, the trust and its reasons.
class HelperEventMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        ASSERT_TRUE(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("socket"));
    }

    std::shared_ptr<HelperEventMonitor>
    makeMonitor(std::chrono::milliseconds retryInterval = std::chrono::milliseconds(50)) {
        auto monitor = std::make_shared<HelperEventMonitor>(
            path_,
            [this] {
                ++readings_;
                return ownFocus_;
            },
            retryInterval);
        algorithm_.setDelegate(&tally_);
        observation_ = monitor->addMonitor(
            inputEventMask(InputEventType::KeyUp) | inputEventMask(InputEventType::LeftMouseUp),
            [this](const InputEvent& event) {
                if (event.type == InputEventType::LeftMouseUp) {
                    algorithm_.delimitWord();
                } else {
                    algorithm_.countCharacter(event.charactersIgnoringModifiers.front().unicode());
                }
            });
        return monitor;
    }

    void type(CategoryServer& helper, const std::string& categories) {
        for (const char category : categories) {
            helper.send(static_cast<KeyCategory>(category));
        }
    }
    // Types the keys and waits until the monitor has read them: sent in one go, they come in one reading,
    // which asks whose the keyboard is.
    bool typeAndWaitUntilRead(CategoryServer& helper, const std::string& categories) {
        const int before = readings_;
        type(helper, categories);
        return processEventsUntil([&] { return readings_ > before; }, 5000);
    }

    QTemporaryDir folder_;
    QString path_;
    bool ownFocus_ = false;
    int readings_ = 0; // of the helper's bytes by the monitor
    PMKInputAlgorithm algorithm_;
    WordTally tally_;
    InputObservation observation_;
};

} // namespace

TEST_F(HelperEventMonitorTest, WithoutTheHelperTheReasonGivesTheCommandAndTheHelperIsTakenWhenItComes) {
    auto monitor = makeMonitor();
    HelperAccessibilityTrust trust(monitor);
    int changes = 0;
    auto changeObservation = trust.addChangeObserver([&] { ++changes; });
    processEventsFor(200);
    EXPECT_FALSE(trust.isProcessTrusted(false));
    EXPECT_TRUE(
        trust.untrustedReason().contains(QStringLiteral("sudo systemctl enable --now penmark-inputd")));

    CategoryServer helper;
    helper.setAllowedUser(::getuid());
    ASSERT_TRUE(helper.listen(path_));
    ASSERT_TRUE(processEventsUntil([&] { return trust.isProcessTrusted(false); }, 5000));
    EXPECT_TRUE(trust.untrustedReason().isEmpty());
    EXPECT_GE(changes, 1);

    // "hi there" and a click ending "again"; the mouse-up ends the word being typed.
    type(helper, "ccdcccccdcccccm");
    EXPECT_TRUE(processEventsUntil([&] { return tally_.words == 3; }, 5000));

    // Locked or another user: the helper lets go, and the reason says who it serves.
    helper.setAllowedUser(std::nullopt);
    ASSERT_TRUE(processEventsUntil([&] { return !trust.isProcessTrusted(false); }, 5000));
    EXPECT_TRUE(trust.untrustedReason().contains(QStringLiteral("active, unlocked session")));
}

TEST_F(HelperEventMonitorTest, KeysTypedWhilePenmarkHasTheKeyboardAreNotCounted) {
    CategoryServer helper;
    helper.setAllowedUser(::getuid());
    ASSERT_TRUE(helper.listen(path_));
    auto monitor = makeMonitor();
    ASSERT_TRUE(processEventsUntil([&] { return monitor->isConnected(); }, 5000));

    ownFocus_ = true;
    ASSERT_TRUE(typeAndWaitUntilRead(helper, "cccd"));
    ownFocus_ = false;
    type(helper, "ccd");
    EXPECT_TRUE(processEventsUntil([&] { return tally_.words == 1; }, 5000));
    processEventsFor(100);
    EXPECT_EQ(tally_.words, 1);
}

TEST_F(HelperEventMonitorTest, CountingResumesAtAnUnlockOrAHelperRestartWithoutWaitingForARetry) {
    // Retries an hour apart at most: what connects the monitor below is the helper's greeting and the
    // socket's folder changing, not a retry at the end of an interval.
    auto monitor = makeMonitor(std::chrono::hours(1));
    auto helper = std::make_unique<CategoryServer>();
    helper->setAllowedUser(::getuid());
    ASSERT_TRUE(helper->listen(path_));
    ASSERT_TRUE(processEventsUntil([&] { return monitor->isConnected(); }, 5000));

    // Locked, as the helper sees it: the monitor's next try is held waiting, connected but not greeted,
    // so that no try of its own is needed once the session is unlocked.
    helper->setAllowedUser(std::nullopt);
    helper->setWaitingUsers({::getuid()});
    ASSERT_TRUE(processEventsUntil([&] { return !monitor->isConnected(); }, 5000));
    ASSERT_TRUE(processEventsUntil([&] { return helper->clientCount() == 1; }, 15000));
    processEventsFor(200);
    EXPECT_FALSE(monitor->isConnected());
    helper->setAllowedUser(::getuid());
    helper->setWaitingUsers({});
    ASSERT_TRUE(processEventsUntil([&] { return monitor->isConnected(); }, 15000));
    // The words typed straight after unlocking count.
    type(*helper, "cccdccd");
    EXPECT_TRUE(processEventsUntil([&] { return tally_.words == 2; }, 15000));

    // The helper stops and starts again: its new socket in the watched folder brings the monitor back.
    helper.reset();
    ASSERT_TRUE(processEventsUntil([&] { return !monitor->isConnected(); }, 5000));
    helper = std::make_unique<CategoryServer>();
    helper->setAllowedUser(::getuid());
    ASSERT_TRUE(helper->listen(path_));
    ASSERT_TRUE(processEventsUntil([&] { return monitor->isConnected(); }, 15000));
    type(*helper, "ccd");
    EXPECT_TRUE(processEventsUntil([&] { return tally_.words == 3; }, 15000));
}

TEST_F(HelperEventMonitorTest, EventsHeldAtAStartAreHandedOutInTheirOrderOnceTheFrontApplicationIsKnown) {
    CategoryServer helper;
    helper.setAllowedUser(::getuid());
    ASSERT_TRUE(helper.listen(path_));
    auto monitor = makeMonitor();
    ASSERT_TRUE(processEventsUntil([&] { return monitor->isConnected(); }, 5000));
    // Who is in front, at each key, when it is handed out.
    QString front = QStringLiteral("nobody");
    QStringList frontAtKeys;
    auto keys = monitor->addMonitor(inputEventMask(InputEventType::KeyUp),
                                    [&](const InputEvent&) { frontAtKeys.append(front); });

    monitor->holdEvents();
    ASSERT_TRUE(typeAndWaitUntilRead(helper, "ccdccd"));
    EXPECT_EQ(tally_.words, 0);
    EXPECT_TRUE(frontAtKeys.isEmpty());

    front = QStringLiteral("editor");
    monitor->releaseEvents();
    EXPECT_EQ(tally_.words, 2);
    EXPECT_EQ(frontAtKeys, QStringList(6, QStringLiteral("editor")));
    // Afterwards, everything is handed out as it comes.
    type(helper, "cd");
    EXPECT_TRUE(processEventsUntil([&] { return tally_.words == 3; }, 5000));
}
