#include "Platform/Input/X11AccessibilityTrust.h"

#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/Support/QtPrinters.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class X11AccessibilityTrustTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    X11AccessibilityTrust::Options options(const QString& display, bool wayland = false) {
        X11AccessibilityTrust::Options result;
        result.displayName = display;
        result.waylandSession = wayland;
        result.retryInterval = 50ms;
        return result;
    }
};

TEST_F(X11AccessibilityTrustTest, WithoutAnyXServerIsUntrustedWithAReason) {
    struct Case {
        QString display;
        bool wayland;
        QString inReason;
    };
    const QList<Case> cases{
        {"", true, "Wayland session without an X server"},
        {"", false, "No X display is set"},
        {":4093", true, "Wayland session and its X server (:4093) cannot be reached"},
        {":4093", false, "cannot reach the X server of display :4093"},
    };
    for (const Case& c : cases) {
        X11AccessibilityTrust trust(options(c.display, c.wayland));
        EXPECT_FALSE(trust.isProcessTrusted(false)) << c.display.toStdString();
        EXPECT_FALSE(trust.isProcessTrusted(true)) << c.display.toStdString();
        EXPECT_TRUE(trust.untrustedReason().contains(c.inReason)) << trust.untrustedReason().toStdString();
    }
}

TEST_F(X11AccessibilityTrustTest, AnObservationMayOutliveItsTrust) {
    InputObservation observing;
    {
        X11AccessibilityTrust trust(options(""));
        observing = trust.addChangeObserver([] {});
        EXPECT_TRUE(observing.isActive());
    }
    EXPECT_FALSE(observing.isActive());
    observing.reset();
}

TEST_F(X11AccessibilityTrustTest, FollowsTheXServerGoingAwayAndComingBack) {
    if (!XvfbServer::haveProgram("Xvfb")) {
        GTEST_SKIP() << "Xvfb is needed";
    }
    XvfbServer server;
    QString error;
    ASSERT_TRUE(server.startOnReservedNumber(&error)) << error.toStdString();

    X11AccessibilityTrust trust(options(server.displayName()));
    EXPECT_TRUE(trust.isProcessTrusted(false)) << trust.untrustedReason().toStdString();
    EXPECT_TRUE(trust.untrustedReason().isEmpty());
    int changes = 0;
    int removedChanges = 0;
    InputObservation removedDuringDelivery;
    const InputObservation observing = trust.addChangeObserver([&] {
        ++changes;
        removedDuringDelivery.reset();
    });
    removedDuringDelivery = trust.addChangeObserver([&] { ++removedChanges; });
    InputObservation removedBefore = trust.addChangeObserver([&] { ++removedChanges; });
    removedBefore.reset();

    server.stop();
    ASSERT_TRUE(processEventsUntil([&] { return changes == 1; }));
    EXPECT_FALSE(trust.isProcessTrusted(false));
    EXPECT_TRUE(
        trust.untrustedReason().contains("cannot reach the X server of display " + server.displayName()))
        << trust.untrustedReason().toStdString();

    ASSERT_TRUE(server.restart(&error)) << error.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return changes == 2; }));
    EXPECT_TRUE(trust.isProcessTrusted(false));
    processEventsFor(200);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(removedChanges, 0);
}

TEST_F(X11AccessibilityTrustTest, NoticesAServerThatStartsLater) {
    if (!XvfbServer::haveProgram("Xvfb")) {
        GTEST_SKIP() << "Xvfb is needed";
    }
    XvfbServer server;
    QString error;
    ASSERT_TRUE(server.startOnReservedNumber(&error)) << error.toStdString();
    const QString display = server.displayName();
    server.stop();

    X11AccessibilityTrust trust(options(display));
    EXPECT_FALSE(trust.isProcessTrusted(false));
    int changes = 0;
    const InputObservation observing = trust.addChangeObserver([&] { ++changes; });
    ASSERT_TRUE(server.restart(&error)) << error.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return changes == 1; }));
    EXPECT_TRUE(trust.isProcessTrusted(false));
}

} // namespace
