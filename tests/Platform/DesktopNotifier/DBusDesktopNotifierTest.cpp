#include "Platform/DesktopNotifier/DBusDesktopNotifier.h"

#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Support/FakeNotificationService.h"
#include "tests/Support/PrivateSessionBus.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A notifier and a notification service on a bus of the test's own.
class DBusDesktopNotifierTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (!PrivateSessionBus::isAvailable()) {
            GTEST_SKIP() << "dbus-daemon is needed";
        }
        ASSERT_TRUE(bus.start());
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("notifier-test-service")));
        ASSERT_TRUE(connection->isConnected());
    }

    void TearDown() override {
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("notifier-test-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("notifier-test-client"));
    }

    // A notifier of its own connection, as the program has.
    std::unique_ptr<DBusDesktopNotifier> notifier() const {
        return std::make_unique<DBusDesktopNotifier>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("notifier-test-client")),
            QStringLiteral("Penmark"), QStringLiteral("org.penmark.Penmark"));
    }

    // Shows the message and waits for the answer: the error, empty when it was shown.
    static std::optional<QString> show(DesktopNotifier& notifier, const DesktopNotifier::Message& message) {
        std::optional<QString> answer;
        notifier.show(message, [&answer](const QString& error) { answer = error; });
        processEventsUntil([&] { return answer.has_value(); }, 5000);
        return answer;
    }

    PrivateSessionBus bus;
    std::unique_ptr<QDBusConnection> connection;
    FakeNotificationService service;
};

} // namespace

TEST_F(DBusDesktopNotifierTest, EachMessageReachesTheServiceAndTakesThePlaceOfTheOneBefore) {
    ASSERT_TRUE(service.registerOn(*connection));
    auto shown = notifier();

    EXPECT_EQ(show(*shown, {"Penmark cannot save your word counts", "a body", true}), QString());
    EXPECT_EQ(show(*shown, {"saved again", "/home/ann/Penmark & <co>", false}), QString());

    ASSERT_EQ(service.messages.size(), 2u);
    const auto& first = service.messages[0];
    EXPECT_EQ(first.applicationName, "Penmark");
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, "Penmark cannot save your word counts");
    EXPECT_EQ(first.body, "a body");
    EXPECT_EQ(first.urgency, 2);
    // The desktop shows the program's icon and ties the message to its menu entry.
    EXPECT_EQ(first.icon, "org.penmark.Penmark");
    EXPECT_EQ(first.desktopEntry, "org.penmark.Penmark");
    const auto& second = service.messages[1];
    EXPECT_EQ(second.replacesId, service.nextId - 2);   // the number the first one was given
    EXPECT_EQ(second.body, "/home/ann/Penmark & <co>"); // a service without markup gets plain text
    EXPECT_EQ(second.urgency, 1);
}

TEST_F(DBusDesktopNotifierTest, AServiceThatReadsMarkupGetsTheBodyEscaped) {
    service.capabilities << "body-markup";
    ASSERT_TRUE(service.registerOn(*connection));
    auto shown = notifier();
    EXPECT_EQ(show(*shown, {"summary", "/home/<ann> & co/Penmark", true}), QString());
    ASSERT_EQ(service.messages.size(), 1u);
    EXPECT_EQ(service.messages[0].body, "/home/&lt;ann&gt; &amp; co/Penmark");
}

TEST_F(DBusDesktopNotifierTest, WithoutAServiceOrABusTheAnswerSaysWhy) {
    auto shown = notifier();
    const auto noService = show(*shown, {"summary", "body", true});
    ASSERT_TRUE(noService.has_value());
    EXPECT_FALSE(noService->isEmpty());

    DBusDesktopNotifier noBus(
        QDBusConnection::connectToBus(QStringLiteral("disabled:"), "notifier-test-none"),
        QStringLiteral("Penmark"), QStringLiteral("org.penmark.Penmark"));
    const auto unconnected = show(noBus, {"summary", "body", true});
    ASSERT_TRUE(unconnected.has_value());
    EXPECT_TRUE(unconnected->startsWith("no session bus")) << unconnected->toStdString();
    QDBusConnection::disconnectFromBus(QStringLiteral("notifier-test-none"));
}
