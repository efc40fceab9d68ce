#include "Platform/Notifications/NotificationCenter.h"

#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    QStringList heard;
    int sender = 0;
    int otherSender = 0;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderToNameAndObjectMatches) {
    auto a = center->addObserver("N", nullptr, [&](const Notification&) { heard << "any"; });
    auto b = center->addObserver("N", &sender, [&](const Notification&) { heard << "sender"; });
    auto c = center->addObserver("N", &otherSender, [&](const Notification&) { heard << "other"; });
    auto d = center->addObserver("M", nullptr, [&](const Notification&) { heard << "M"; });
    auto e = center->addObserver({}, nullptr, [&](const Notification& n) { heard << "all:" + n.name; });

    center->post("N", &sender, {{"id", "x"}});
    EXPECT_EQ(heard, (QStringList{"any", "sender", "all:N"}));

    heard.clear();
    center->post("N");
    EXPECT_EQ(heard, (QStringList{"any", "all:N"}));
}

TEST_F(NotificationCenterTest, PassesObjectAndUserInfo) {
    Notification received;
    auto token = center->addObserver("N", nullptr, [&](const Notification& n) { received = n; });
    center->post("N", &sender, {{"id", "app"}});
    EXPECT_EQ(received.name, "N");
    EXPECT_EQ(received.object, &sender);
    EXPECT_EQ(received.userInfo.value("id").toString(), "app");
}

TEST_F(NotificationCenterTest, RemovalDuringDeliveryStopsLaterObserversAndAdditionsWaitForNextPost) {
    NotificationToken second;
    NotificationToken added;
    auto first = center->addObserver("N", nullptr, [&](const Notification&) {
        heard << "first";
        second.reset();
        if (!added.isActive()) {
            added = center->addObserver("N", nullptr, [&](const Notification&) { heard << "added"; });
        }
    });
    second = center->addObserver("N", nullptr, [&](const Notification&) { heard << "second"; });

    center->post("N");
    EXPECT_EQ(heard, (QStringList{"first"}));
    heard.clear();
    center->post("N");
    EXPECT_EQ(heard, (QStringList{"first", "added"}));
}

TEST_F(NotificationCenterTest, ObserverMayRemoveItselfWhileBeingDelivered) {
    NotificationToken self;
    self = center->addObserver("N", nullptr, [&](const Notification&) {
        heard << "self";
        self.reset();
    });
    center->post("N");
    center->post("N");
    EXPECT_EQ(heard, (QStringList{"self"}));
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST_F(NotificationCenterTest, TokensRemoveTheirObserverWhenDestroyedOrMoved) {
    {
        auto token = center->addObserver("N", nullptr, [&](const Notification&) { heard << "scoped"; });
        NotificationToken moved = std::move(token);
        center->post("N");
    }
    center->post("N");
    EXPECT_EQ(heard, (QStringList{"scoped"}));
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST_F(NotificationCenterTest, TokenOutlivingTheCentreIsHarmless) {
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    auto token =
        center->addObserver("N", nullptr, [held = std::move(held)](const Notification&) { ++*held; });
    center.reset();
    // The token left removes nothing and calls nothing, once or twice; the handler and what it held are
    // gone with the centre and the token.
    token.reset();
    token.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(NotificationCenterTest, ResettingATokenRemovesOnlyItsOwnRegistration) {
    auto forSender = center->addObserver("N", &sender, [&](const Notification&) { heard << "N/sender"; });
    auto forAny = center->addObserver("N", nullptr, [&](const Notification&) { heard << "N/any"; });
    auto forM = center->addObserver("M", nullptr, [&](const Notification&) { heard << "M"; });

    forSender.reset();
    center->post("N", &sender);
    EXPECT_EQ(heard, (QStringList{"N/any"}));

    forAny.reset();
    forM.reset();
    heard.clear();
    center->post("N", &sender);
    center->post("M");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(center->observerCount(), 0u);
}

} // namespace
