#include "Platform/Workspace/X11/X11Workspace.h"

#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class X11WorkspaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        if (const QString missing = XvfbServer::missingDesktopProgram(); !missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString() << " is needed";
        }
        QString error;
        ASSERT_TRUE(server.start(&error)) << error.toStdString();
        windowManager = server.launchWindowManager();
        ASSERT_TRUE(folder.isValid());
        QImage icon(8, 8, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        ASSERT_TRUE(icon.save(folder.filePath("fooedit.png")));
        writeDesktopFile("fooedit.desktop",
                         "[Desktop Entry]\nType=Application\nName=Foo Editor\nName[de]=Foo-Editor\n"
                         "Icon=" +
                             folder.filePath("fooedit.png").toUtf8() +
                             "\nStartupWMClass=FooEdit\nExec=rm -rf /\n");
        writeDesktopFile("org.example.Barpad.desktop", "[Desktop Entry]\nType=Application\nName=Barpad\n");
    }

    void TearDown() override {
        for (auto& client : clients) {
            client->kill();
            client->waitForFinished(2000);
        }
        if (windowManager) {
            windowManager->kill();
            windowManager->waitForFinished(2000);
        }
    }

    void writeDesktopFile(const QString& name, const QByteArray& contents) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    // Starts an xterm with the given class and answers its window.
    QString startTerminal(const QString& windowClass) {
        clients.push_back(server.launch("xterm", {"-class", windowClass}));
        QProcess search;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.displayName());
        search.setProcessEnvironment(environment);
        // Once it is mapped, so that the window manager's focus of a new window is behind the test. On a
        // loaded machine an xterm may take long to come: ctest's time limit ends a run where none comes.
        search.start("xdotool", {"search", "--sync", "--onlyvisible", "--classname", "--class", windowClass});
        search.waitForFinished(-1);
        return QString::fromLatin1(search.readAllStandardOutput()).split('\n').value(0).trimmed();
    }

    QString frontmostIdentifier(const X11Workspace& workspace) {
        const auto frontmost = workspace.frontmostApplication();
        return frontmost ? frontmost->safeIdentifierFallback() : QString();
    }

    XvfbServer server;
    std::unique_ptr<QProcess> windowManager;
    std::vector<std::unique_ptr<QProcess>> clients;
    QTemporaryDir folder;
    // The index of the test's desktop files, in German.
    std::unique_ptr<DesktopApplicationIndex> applications() const {
        return std::make_unique<DesktopApplicationIndex>(QStringList{folder.path()}, QLocale("de_DE"));
    }
};

TEST_F(X11WorkspaceTest, FollowsTheActiveWindowAndIdentifiesItsApplication) {
    X11Workspace workspace(server.displayName(), applications());
    ASSERT_TRUE(workspace.isConnected());
    const QString foo = startTerminal("FooEdit");
    const QString plain = startTerminal("Plainterm");
    ASSERT_FALSE(foo.isEmpty());
    ASSERT_FALSE(plain.isEmpty());

    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", foo}), 0);
    std::optional<RunningApplication> front;
    ASSERT_TRUE(processEventsUntil([&] {
        front = workspace.frontmostApplication();
        return front && front->safeIdentifierFallback() == "fooedit";
    })) << frontmostIdentifier(workspace).toStdString();
    EXPECT_EQ(front->localizedName, "Foo-Editor");
    EXPECT_FALSE(front->icon.isNull());
    EXPECT_EQ(front->activationPolicy, ActivationPolicy::Regular);
    EXPECT_GT(front->processIdentifier, 0);

    // No desktop entry: the window class names and identifies the application.
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", plain}), 0);
    ASSERT_TRUE(processEventsUntil([&] { return frontmostIdentifier(workspace) == "Plainterm"; }));
    EXPECT_EQ(workspace.frontmostApplication()->localizedName, "Plainterm");
}

TEST_F(X11WorkspaceTest, ListsEachRunningApplicationOnceWithIdentifiersFromWindowProperties) {
    X11Workspace workspace(server.displayName(), applications());
    startTerminal("FooEdit");
    startTerminal("FooEdit");
    const QString gtk = startTerminal("Gtkish");
    const QString kde = startTerminal("Kdeish");
    const QString iconic = startTerminal("Iconic");
    const QString skipper = startTerminal("Skipper");
    const QString dialog = startTerminal("Dialoggy");
    ASSERT_EQ(server.run("xprop", {"-id", skipper, "-f", "_NET_WM_STATE", "32a", "-set", "_NET_WM_STATE",
                                   "_NET_WM_STATE_SKIP_TASKBAR"}),
              0);
    ASSERT_EQ(server.run("xprop", {"-id", dialog, "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set",
                                   "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG"}),
              0);
    ASSERT_EQ(server.run("xprop", {"-id", gtk, "-f", "_GTK_APPLICATION_ID", "8u", "-set",
                                   "_GTK_APPLICATION_ID", "org.example.Barpad"}),
              0);
    ASSERT_EQ(server.run("xprop", {"-id", kde, "-f", "_KDE_NET_WM_DESKTOP_FILE", "8u", "-set",
                                   "_KDE_NET_WM_DESKTOP_FILE", "fooedit"}),
              0);
    // A 2 by 1 icon (red, green) and a bogus entry that claims more pixels than there are.
    ASSERT_EQ(server.run("xprop", {"-id", iconic, "-f", "_NET_WM_ICON", "32c", "-set", "_NET_WM_ICON",
                                   "2,1,0xffff0000,0xff00ff00,900,900,1"}),
              0);

    QList<RunningApplication> running;
    ASSERT_TRUE(processEventsUntil([&] {
        running = workspace.runningApplications();
        return running.size() >= 3;
    }));
    QStringList identifiers;
    for (const auto& application : running) {
        identifiers << application.safeIdentifierFallback();
    }
    identifiers.sort();
    // Windows that skip the task bar and windows that are not normal stand for no running application.
    EXPECT_EQ(identifiers, (QStringList{"Iconic", "fooedit", "org.example.Barpad"}));
    for (const auto& application : running) {
        if (application.safeIdentifierFallback() == "Iconic") {
            ASSERT_FALSE(application.icon.isNull());
            const QImage image = application.icon.representations().front();
            EXPECT_EQ(image.size(), QSize(2, 1));
            EXPECT_EQ(image.pixel(0, 0), 0xffff0000u);
            EXPECT_EQ(image.pixel(1, 0), 0xff00ff00u);
        }
    }
}

TEST_F(X11WorkspaceTest, GivesTheIconOfADesktopFileAndNoneForOtherFiles) {
    X11Workspace workspace(server.displayName(), applications());
    EXPECT_FALSE(workspace.iconForFile(folder.filePath("fooedit.desktop")).isNull());
    EXPECT_TRUE(workspace.iconForFile(folder.filePath("org.example.Barpad.desktop")).isNull());
    EXPECT_TRUE(workspace.iconForFile(folder.filePath("fooedit.png")).isNull());
}

TEST_F(X11WorkspaceTest, WithoutAServerHasNoApplications) {
    X11Workspace workspace(":4093", applications());
    EXPECT_FALSE(workspace.isConnected());
    EXPECT_FALSE(workspace.frontmostApplication().has_value());
    EXPECT_TRUE(workspace.runningApplications().isEmpty());
}

TEST_F(X11WorkspaceTest, ConnectsAgainWhenTheServerComesBack) {
    QString error;
    windowManager->kill();
    windowManager->waitForFinished(2000);
    server.stop();
    ASSERT_TRUE(server.startOnReservedNumber(&error)) << error.toStdString();
    X11Workspace workspace(server.displayName(), applications(), std::chrono::milliseconds(50));
    ASSERT_TRUE(workspace.isConnected());

    server.stop();
    ASSERT_TRUE(processEventsUntil([&] {
        workspace.frontmostApplication();
        return !workspace.isConnected();
    }));
    ASSERT_TRUE(server.restart(&error)) << error.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return workspace.isConnected(); }));

    windowManager = server.launchWindowManager();
    const QString foo = startTerminal("FooEdit");
    ASSERT_EQ(server.run("xdotool", {"windowactivate", "--sync", foo}), 0);
    ASSERT_TRUE(processEventsUntil([&] { return frontmostIdentifier(workspace) == "fooedit"; }));
}

} // namespace
