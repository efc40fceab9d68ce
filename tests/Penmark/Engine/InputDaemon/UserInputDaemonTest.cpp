#include "Penmark/Engine/InputDaemon/PMKUserInputDaemon.h"
#include "tests/Penmark/Engine/WordDetection/FakeEventMonitor.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class FakeTrust final : public AccessibilityTrust {
public:
    bool isProcessTrusted(bool prompt) override {
        ++(prompt ? promptedChecks : silentChecks);
        return trusted;
    }
    QString untrustedReason() const override { return trusted ? QString() : QStringLiteral("no X server"); }
    InputObservation addChangeObserver(ChangeHandler handler) override {
        const std::uint64_t id = nextId++;
        observers[id] = std::move(handler);
        return lifetime.observe([this, id] { observers.erase(id); });
    }

    // Changes the state and tells the observers, as the desktop would.
    void change(bool nowTrusted) {
        trusted = nowTrusted;
        const auto current = observers;
        for (const auto& [id, handler] : current) {
            handler();
        }
    }

    bool trusted = false;
    int silentChecks = 0;
    int promptedChecks = 0;
    std::map<std::uint64_t, ChangeHandler> observers;
    std::uint64_t nextId = 1;
    InputObservation::Lifetime lifetime; // last: ends first
};

class FakeInformationWindow final : public ZQXPresentsAccessibilityInfo {
public:
    void presentInFront(const QString& reason) override { shown << reason; }
    QStringList shown;
};

class UserInputDaemonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    std::unique_ptr<PMKUserInputDaemon> makeDaemon() {
        return std::make_unique<PMKUserInputDaemon>(
            PMKUserInputDaemon::Collaborators{monitor, trust, window, center, 30ms});
    }

    int wordsAfterTyping() {
        int words = 0;
        auto token = center->addObserver(PMKWordCountDidIncreaseNotification, nullptr,
                                         [&](const Notification&) { ++words; });
        monitor->send({InputEventType::KeyUp, "a"});
        monitor->send({InputEventType::KeyUp, " "});
        return words;
    }

    std::shared_ptr<FakeEventMonitor> monitor = std::make_shared<FakeEventMonitor>();
    std::shared_ptr<FakeTrust> trust = std::make_shared<FakeTrust>();
    std::shared_ptr<FakeInformationWindow> window = std::make_shared<FakeInformationWindow>();
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
};

TEST_F(UserInputDaemonTest, StartWhenTrustedInstallsTheWordObserverAtOnceWithoutWindow) {
    trust->trusted = true;
    auto daemon = makeDaemon();
    EXPECT_FALSE(daemon->hasAccessibilityPrivileges());

    daemon->start();
    EXPECT_TRUE(daemon->isRunning());
    EXPECT_TRUE(daemon->hasAccessibilityPrivileges());
    EXPECT_TRUE(window->shown.isEmpty());
    EXPECT_EQ(trust->promptedChecks, 0);
    EXPECT_EQ(wordsAfterTyping(), 1);

    // Starting again while running asks nothing.
    const int checks = trust->silentChecks;
    daemon->start();
    EXPECT_EQ(trust->silentChecks, checks);
    EXPECT_EQ(monitor->installed.size(), 1u);
}

TEST_F(UserInputDaemonTest, StartWhenUntrustedShowsTheWindowAndInstallsTheMomentTheGrantIsNews) {
    auto daemon = makeDaemon();
    daemon->start();
    EXPECT_FALSE(daemon->isRunning());
    EXPECT_EQ(window->shown, (QStringList{"no X server"}));
    EXPECT_EQ(trust->promptedChecks, 0);
    EXPECT_EQ(wordsAfterTyping(), 0);

    // The words typed in the same breath as the news count.
    trust->change(true);
    EXPECT_TRUE(daemon->isRunning());
    EXPECT_TRUE(daemon->hasAccessibilityPrivileges());
    EXPECT_EQ(wordsAfterTyping(), 1);
    // The recheck that follows finds nothing new.
    processEventsFor(100);
    EXPECT_EQ(monitor->installed.size(), 1u);
}

TEST_F(UserInputDaemonTest, RevokeReleasesTheWordObserverAndGrantMakesANewOne) {
    trust->trusted = true;
    auto daemon = makeDaemon();
    daemon->start();
    ASSERT_EQ(monitor->installed.size(), 1u);
    const std::uint64_t first = monitor->installed.begin()->first;

    trust->change(false);
    ASSERT_TRUE(processEventsUntil([&] { return !daemon->isRunning(); }));
    EXPECT_TRUE(monitor->installed.empty());
    EXPECT_EQ(monitor->removed, (std::vector<std::uint64_t>{first}));
    EXPECT_FALSE(daemon->hasAccessibilityPrivileges());

    trust->change(true);
    ASSERT_TRUE(processEventsUntil([&] { return daemon->isRunning(); }));
    ASSERT_EQ(monitor->installed.size(), 1u);
    EXPECT_NE(monitor->installed.begin()->first, first);
    EXPECT_EQ(wordsAfterTyping(), 1);
}

TEST_F(UserInputDaemonTest, ANewsThatChangesNothingCallsNoCallback) {
    int granted = 0;
    int revoked = 0;
    ZQXAccessibilityObserver observer([&] { ++granted; }, [&] { ++revoked; }, trust, window, 10ms);
    trust->trusted = true;
    observer.requestPrivileges();
    EXPECT_EQ(granted, 1);

    trust->change(true);
    processEventsFor(100);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(revoked, 0);

    // A flicker that is over before the recheck changes nothing either.
    trust->change(false);
    trust->trusted = true;
    processEventsFor(100);
    EXPECT_EQ(revoked, 0);
}

TEST_F(UserInputDaemonTest, StartAfterARevokeAsksAgainAndShowsTheWindowAgain) {
    trust->trusted = true;
    auto daemon = makeDaemon();
    daemon->start();
    trust->change(false);
    ASSERT_TRUE(processEventsUntil([&] { return !daemon->isRunning(); }));

    daemon->start();
    EXPECT_EQ(window->shown, (QStringList{"no X server"}));
    EXPECT_EQ(trust->observers.size(), 1u) << "a second request does not observe twice";
}

TEST_F(UserInputDaemonTest, StopReleasesTheWordObserverAndAnOpenWordIsLost) {
    trust->trusted = true;
    auto daemon = makeDaemon();
    daemon->start();
    int words = 0;
    auto token = center->addObserver(PMKWordCountDidIncreaseNotification, nullptr,
                                     [&](const Notification&) { ++words; });
    monitor->send({InputEventType::KeyUp, "a"});
    daemon->stop();
    EXPECT_FALSE(daemon->isRunning());
    EXPECT_TRUE(monitor->installed.empty());
    monitor->send({InputEventType::KeyUp, " "});
    EXPECT_EQ(words, 0);
}

TEST_F(UserInputDaemonTest, WithoutTheCustomDialogTheDesktopIsAskedWithItsPrompt) {
    ZQXAccessibilityObserver observer({}, {}, trust, window, 10ms);
    observer.setUseCustomDialog(false);
    observer.requestPrivileges();
    EXPECT_EQ(trust->promptedChecks, 1);
    EXPECT_TRUE(window->shown.isEmpty());
}

TEST_F(UserInputDaemonTest, DestroyingTheDaemonDropsAPendingRecheck) {
    auto daemon = makeDaemon();
    daemon->start();
    trust->change(true);
    daemon.reset();
    EXPECT_TRUE(trust->observers.empty());
    processEventsFor(100); // a recheck that ran now would touch a destroyed daemon
    EXPECT_TRUE(monitor->installed.empty());
}

} // namespace
