#include "Platform/PropertyList/PropertyListWriter.h"
#include "tests/e2e/TrayDesktopTest.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// An accessible object on the accessibility bus: the application's bus name and the object's path.
struct Accessible {
    QString service;
    QString path;
};

// What a screen reader gets of one object in a window.
struct ReadNode {
    Accessible accessible;
    QString role;
    QString name;
};

// Reads the desktop's accessible objects over the accessibility bus, as a screen reader does: the
// registry's applications, their windows and everything inside, by AT-SPI's D-Bus calls alone.
class AtSpiReader {
public:
    explicit AtSpiReader(const QDBusConnection& bus) : bus_(bus) {}

    QList<Accessible> children(const Accessible& parent) const {
        const QDBusMessage reply = call(parent, "org.a11y.atspi.Accessible", "GetChildren");
        QList<Accessible> found;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return found;
        }
        const auto array = reply.arguments().front().value<QDBusArgument>();
        array.beginArray();
        while (!array.atEnd()) {
            QString service;
            QDBusObjectPath path;
            array.beginStructure();
            array >> service >> path;
            array.endStructure();
            found.append({service, path.path()});
        }
        array.endArray();
        return found;
    }

    QString roleName(const Accessible& object) const {
        return call(object, "org.a11y.atspi.Accessible", "GetRoleName").arguments().value(0).toString();
    }

    QString name(const Accessible& object) const {
        const QDBusMessage reply =
            call(object, "org.freedesktop.DBus.Properties", "Get",
                 {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")});
        return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
    }

    QString columnDescription(const Accessible& table, int column) const {
        return call(table, "org.a11y.atspi.Table", "GetColumnDescription", {column})
            .arguments()
            .value(0)
            .toString();
    }

    // The application of that name among those the registry knows; empty when there is none.
    Accessible application(const QString& applicationName) const {
        for (const Accessible& candidate : children({QStringLiteral("org.a11y.atspi.Registry"),
                                                     QStringLiteral("/org/a11y/atspi/accessible/root")})) {
            if (name(candidate) == applicationName) {
                return candidate;
            }
        }
        return {};
    }

    // Everything inside the object, depth first, down to a depth that reaches a table's cells.
    QList<ReadNode> subtree(const Accessible& root, int depth = 14) const {
        QList<ReadNode> nodes;
        for (const Accessible& child : children(root)) {
            nodes.append({child, roleName(child), name(child)});
            if (depth > 0) {
                nodes.append(subtree(child, depth - 1));
            }
        }
        return nodes;
    }

private:
    QDBusMessage call(const Accessible& object, const char* interface, const char* method,
                      const QVariantList& arguments = {}) const {
        QDBusMessage message = QDBusMessage::createMethodCall(
            object.service, object.path, QLatin1String(interface), QLatin1String(method));
        message.setArguments(arguments);
        return bus_.call(message, QDBus::Block, 5000);
    }

    QDBusConnection bus_;
};

QString dump(const QList<ReadNode>& nodes) {
    QString text;
    for (const ReadNode& node : nodes) {
        text += node.role + QStringLiteral(" \"") + node.name + QStringLiteral("\"\n");
    }
    return text;
}

const ReadNode* find(const QList<ReadNode>& nodes, const QString& role,
                     const std::function<bool(const QString&)>& name) {
    for (const ReadNode& node : nodes) {
        if (node.role == role && name(node.name)) {
            return &node;
        }
    }
    return nullptr;
}

class PenmarkAccessibilityEndToEndTest : public TrayDesktopTest {
protected:
    // Records of the terminal on earlier days: its words in one hour of each day.
    void storeEarlierDays(const QList<std::pair<QDate, quint64>>& days) {
        QVariantMap applications;
        QVariantMap totals;
        for (const auto& [day, words] : days) {
            QVariantList counts;
            for (int hour = 0; hour < 24; ++hour) {
                counts.append(hour == 10 ? words : quint64{0});
            }
            const QString key = day.toString(Qt::ISODate);
            applications.insert(key, QVariantList{QVariantMap{{"id", "debian-xterm"}, {"counts", counts}}});
            totals.insert(key, counts);
        }
        for (const auto& [name, records] :
             {std::pair{"app_records.plist", applications}, std::pair{"word_count_stats.plist", totals}}) {
            const auto xml = PropertyListWriter::toXml(records);
            ASSERT_TRUE(xml.has_value());
            writeFile(home.filePath(QStringLiteral("data/Penmark/") + name), *xml);
        }
    }

    void TearDown() override {
        if (accessibilityBus) {
            accessibilityBus->terminate();
            accessibilityBus->waitForFinished(3000);
        }
        TrayDesktopTest::TearDown();
    }

    std::unique_ptr<QProcess> accessibilityBus;
};

constexpr const char* busLauncher = "/usr/libexec/at-spi-bus-launcher";

// With the desktop's accessibility bus running, a screen reader finds Penmark's windows as frames named by
// their titles, the digest's table by its name and its columns' names, each day of the history with the
// total drawn in it, and each statistics figure with its caption.
TEST_F(PenmarkAccessibilityEndToEndTest, AScreenReaderReadsTheWindowsTheirTablesAndTheirFigures) {
    if (!XvfbServer::haveProgram("trayer") || !QFile::exists(busLauncher)) {
        GTEST_SKIP() << "trayer and at-spi2-core are needed";
    }
    ASSERT_TRUE(startSessionBus());
    accessibilityBus = std::make_unique<QProcess>();
    QProcessEnvironment launcherEnvironment = environment();
    accessibilityBus->setProcessEnvironment(launcherEnvironment);
    accessibilityBus->start(busLauncher, {"--launch-immediately"});
    ASSERT_TRUE(accessibilityBus->waitForStarted(5000));
    QDBusConnection session = QDBusConnection::connectToBus(sessionBusAddress, "atspi-test-session");
    QString address;
    ASSERT_TRUE(processEventsUntil(
        [&] {
            const QDBusMessage reply = session.call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
            address = reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toString()
                                                                 : QString();
            return !address.isEmpty();
        },
        10000))
        << "the accessibility bus did not start: "
        << QString::fromLocal8Bit(accessibilityBus->readAllStandardError()).toStdString();
    QDBusConnection accessibility = QDBusConnection::connectToBus(address, "atspi-test-accessibility");
    ASSERT_TRUE(accessibility.isConnected()) << address.toStdString();
    const AtSpiReader reader(accessibility);

    const QDate today = QDate::currentDate();
    storeEarlierDays({{today.addDays(-3), 120}, {today.addDays(-1), 750}});
    startTray();
    const QString terminalWindow = startTerminal();
    ASSERT_FALSE(terminalWindow.isEmpty());
    penmark = std::make_unique<QProcess>();
    QProcessEnvironment penmarkEnvironment = environment();
    // Screen readers switch the bridge on through the bus's status; this says the same for the test.
    penmarkEnvironment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    penmarkEnvironment.insert("LC_ALL", "C.UTF-8");
    penmark->setProcessEnvironment(penmarkEnvironment);
    penmark->setProcessChannelMode(QProcess::MergedChannels);
    penmark->start(PENMARK_EXECUTABLE, QStringList{});
    ASSERT_TRUE(penmark->waitForStarted(5000));
    ASSERT_TRUE(waitForOutput("Status item tooltip: 0 words")) << output.toStdString();
    const QString icon = waitForTrayIcon();
    ASSERT_FALSE(icon.isEmpty()) << output.toStdString();
    typeInTerminal(terminalWindow, "seven small birds sing ", 4);

    chooseFromContextMenu(icon, "History");
    ASSERT_FALSE(waitForWindow("History - Penmark").isEmpty()) << output.toStdString();
    chooseFromContextMenu(icon, "Statistics");
    ASSERT_FALSE(waitForWindow("Statistics - Penmark").isEmpty()) << output.toStdString();
    chooseFromContextMenu(icon, "Documents");
    ASSERT_FALSE(waitForWindow("Documents - Penmark").isEmpty()) << output.toStdString();
    clickIcon(icon);
    ASSERT_TRUE(waitForOutput("Digest opened: 4 words today")) << output.toStdString();
    processEventsFor(500);
    screenshot("accessibility-windows.png");

    Accessible application;
    ASSERT_TRUE(processEventsUntil(
        [&] {
            application = reader.application("Penmark");
            return !application.service.isEmpty();
        },
        10000))
        << "Penmark is not on the accessibility bus";
    QList<ReadNode> windows;
    const QStringList titles{"History - Penmark", "Statistics - Penmark", "Documents - Penmark",
                             "Today - Penmark"};
    processEventsUntil(
        [&] {
            windows.clear();
            for (const Accessible& window : reader.children(application)) {
                windows.append({window, reader.roleName(window), reader.name(window)});
            }
            return std::all_of(titles.cbegin(), titles.cend(), [&](const QString& title) {
                return find(windows, "frame", [&](const QString& name) { return name == title; }) != nullptr;
            });
        },
        10000);
    const auto window = [&](const QString& title) {
        const ReadNode* node = find(windows, "frame", [&](const QString& name) { return name == title; });
        EXPECT_NE(node, nullptr) << title.toStdString() << " is no frame among\n"
                                 << dump(windows).toStdString();
        return node != nullptr ? reader.subtree(node->accessible) : QList<ReadNode>();
    };

    const QList<ReadNode> digest = window("Today - Penmark");
    const ReadNode* watched =
        find(digest, "table", [](const QString& name) { return name == "Watched applications"; });
    ASSERT_NE(watched, nullptr) << dump(digest).toStdString();
    EXPECT_EQ(reader.columnDescription(watched->accessible, 0), "Application");
    EXPECT_EQ(reader.columnDescription(watched->accessible, 1), "Words today");

    const QList<ReadNode> history = window("History - Penmark");
    for (const auto& [day, words] :
         {std::pair{today, "4 words"}, std::pair{today.addDays(-1), "750 words"}}) {
        const QString cell = QLocale::c().toString(day, QLocale::LongFormat) + ", " + words;
        EXPECT_NE(find(history, "cell", [&](const QString& name) { return name == cell; }), nullptr)
            << cell.toStdString() << " is not read among\n"
            << dump(history).toStdString();
    }

    const QList<ReadNode> statistics = window("Statistics - Penmark");
    EXPECT_NE(find(statistics, "label",
                   [](const QString& name) { return name.startsWith("Most words in a day: 750, "); }),
              nullptr)
        << dump(statistics).toStdString();
    // Today's 4 words, not saved yet, count as History counts them.
    EXPECT_NE(find(statistics, "label", [](const QString& name) { return name == "Words in total: 874"; }),
              nullptr)
        << dump(statistics).toStdString();

    window("Documents - Penmark");
}

} // namespace
