#include "Penmark/Shell/Lifecycle/PMKDisplayChoice.h"
#include "tests/Support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Case {
    const char* what;
    PMKDisplayChoice::Environment environment;
    QString expectedPlatform; // empty: nothing can start
};

// Only ":1" answers as an X server and only "/run/user/1/wayland-1" as a Wayland compositor.
PMKDisplayChoice fakeDesktop() {
    return PMKDisplayChoice([](const QString& display) { return display == ":1"; },
                            [](const QString& socket) { return socket == "/run/user/1/wayland-1"; });
}

TEST(DisplayChoiceTest, ChoosesADisplayThatAnswersOrNone) {
    const QString runtime = QStringLiteral("/run/user/1");
    const Case cases[] = {
        {"an X session", {{}, ":1", {}, runtime}, "xcb"},
        {"an X server and a Wayland socket, no session type",
         {{}, ":1", "wayland-1", runtime},
         "xcb;wayland"},
        {"an X session with a Wayland socket", {{}, ":1", "wayland-1", runtime, "x11"}, "xcb;wayland"},
        {"a Wayland session with its X server", {{}, ":1", "wayland-1", runtime, "wayland"}, "wayland;xcb"},
        {"a Wayland session whose compositor is gone", {{}, ":1", "wayland-9", runtime, "wayland"}, "xcb"},
        {"the user's X platform in a Wayland session", {"xcb", ":1", "wayland-1", runtime, "wayland"}, "xcb"},
        {"a Wayland session without an X server", {{}, {}, "wayland-1", runtime}, "wayland"},
        {"a Wayland session whose X server is gone", {{}, ":7", "wayland-1", runtime}, "wayland"},
        {"a Wayland socket given by its path", {{}, {}, "/run/user/1/wayland-1", {}}, "wayland"},
        {"a Wayland socket name without a runtime folder", {{}, {}, "wayland-1", {}}, {}},
        {"no display at all", {{}, {}, {}, runtime}, {}},
        {"a display that points at nothing", {{}, ":7", {}, runtime}, {}},
        {"a compositor that is gone", {{}, {}, "wayland-9", runtime}, {}},
        {"the user's platform", {"wayland", ":1", "wayland-1", runtime}, "wayland"},
        {"the user's platform with options", {"xcb:nograb", ":1", {}, runtime}, "xcb:nograb"},
        {"the first of the user's platforms that can start",
         {"xcb;wayland", ":7", "wayland-1", runtime},
         "wayland"},
        {"a platform without a display server", {"offscreen", {}, {}, {}}, "offscreen"},
        {"the user's platform cannot start", {"xcb", ":7", "wayland-1", runtime}, {}},
    };
    const PMKDisplayChoice choice = fakeDesktop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto chosen = choice.choose(c.environment);
        EXPECT_EQ(chosen.platform, c.expectedPlatform);
        EXPECT_EQ(chosen.canStart(), !c.expectedPlatform.isEmpty());
        EXPECT_EQ(chosen.failure.isEmpty(), chosen.canStart());
    }
}

// A Wayland session whose Wayland plugin is not installed: only the X server's plugin loads.
TEST(DisplayChoiceTest, APlatformWhosePluginDoesNotLoadIsLeftOutAndQtGetsTheRestInOrder) {
    const QString runtime = QStringLiteral("/run/user/1");
    const PMKDisplayChoice withoutWaylandPlugin(
        [](const QString& display) { return display == ":1"; },
        [](const QString& socket) { return socket == "/run/user/1/wayland-1"; },
        [](const QString& plugin) { return plugin == "xcb"; });
    const Case cases[] = {
        {"a Wayland session with Xwayland", {{}, ":1", "wayland-1", runtime, "wayland"}, "xcb"},
        {"the user's list", {"wayland;xcb", ":1", "wayland-1", runtime, "wayland"}, "xcb"},
        {"the user's list with another Wayland plugin",
         {"wayland-egl;xcb", ":1", "wayland-1", runtime},
         "xcb"},
        {"a Wayland session without Xwayland", {{}, {}, "wayland-1", runtime, "wayland"}, {}},
        {"the user's list, no X server", {"wayland;xcb", ":7", "wayland-1", runtime}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(withoutWaylandPlugin.choose(c.environment).platform, c.expectedPlatform);
    }
    EXPECT_EQ(
        withoutWaylandPlugin.choose({{}, {}, "wayland-1", runtime, "wayland"}).failure,
        "Penmark cannot start without a display: DISPLAY is not set; the Wayland compositor at "
        "WAYLAND_DISPLAY=wayland-1 answers, but Qt's platform plugin \"wayland\" does not load (package "
        "qt6-wayland).");
    const PMKDisplayChoice withoutXPlugin([](const QString&) { return true; },
                                          [](const QString&) { return false; },
                                          [](const QString&) { return false; });
    EXPECT_EQ(withoutXPlugin.choose({{}, ":1", {}, runtime}).failure,
              "Penmark cannot start without a display: the X server at DISPLAY=:1 answers, but Qt's platform "
              "plugin \"xcb\" does not load; WAYLAND_DISPLAY is not set.");
}

// A folder of plugins as a system without the Wayland package has it, beside one with a damaged plugin.
TEST(DisplayChoiceTest, APluginIsFoundByItsKeyAndMustLoad) {
    const QStringList installed = PMKDisplayChoice::platformPluginFolders();
    QString realXcb;
    for (const QString& folder : installed) {
        if (QFile::exists(folder + "/libqxcb.so")) {
            realXcb = folder + "/libqxcb.so";
            break;
        }
    }
    if (realXcb.isEmpty()) {
        GTEST_SKIP() << "Qt's xcb platform plugin is needed";
    }
    QTemporaryDir plugins;
    ASSERT_TRUE(plugins.isValid());
    ASSERT_TRUE(QFile::link(realXcb, plugins.filePath("libqxcb.so")));
    // A file named as the Wayland plugin that is none.
    QFile damaged(plugins.filePath("libqwayland-generic.so"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, '\x7f'));
    damaged.close();

    EXPECT_TRUE(PMKDisplayChoice::platformPluginLoads("xcb", {plugins.path()}));
    EXPECT_TRUE(PMKDisplayChoice::platformPluginLoads("XCB", {plugins.path()}));
    EXPECT_FALSE(PMKDisplayChoice::platformPluginLoads("wayland", {plugins.path()}));
    EXPECT_FALSE(PMKDisplayChoice::platformPluginLoads("xcb", {plugins.filePath("missing")}));
    EXPECT_TRUE(PMKDisplayChoice::platformPluginLoads("offscreen"));
}

TEST(DisplayChoiceTest, TheFailureIsOneLineThatNamesWhatWasTried) {
    const auto chosen = fakeDesktop().choose({{}, ":7\nx", {}, {}});
    EXPECT_EQ(chosen.failure, "Penmark cannot start without a display: no X server answers at DISPLAY=:7 x; "
                              "WAYLAND_DISPLAY is not set.");
    EXPECT_EQ(fakeDesktop().choose({"xcb", {}, "wayland-9", "/run/user/1"}).failure,
              "Penmark cannot start without a display: DISPLAY is not set; no Wayland compositor answers at "
              "WAYLAND_DISPLAY=wayland-9. QT_QPA_PLATFORM=xcb was asked for.");
}

TEST(DisplayChoiceTest, ProbesConnectForReal) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString path = runtime.filePath("wayland-test");
    EXPECT_FALSE(PMKDisplayChoice::waylandSocketAnswers(path));

    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = path.toLocal8Bit();
    ASSERT_LT(encoded.size(), qsizetype(sizeof(address.sun_path)));
    std::copy(encoded.begin(), encoded.end(), address.sun_path);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listening, 1), 0);
    EXPECT_TRUE(PMKDisplayChoice::waylandSocketAnswers(path));
    ::close(listening);

    EXPECT_FALSE(PMKDisplayChoice::waylandSocketAnswers(QString(200, u'x')));
    EXPECT_FALSE(PMKDisplayChoice::xServerAnswers(":987"));
}

} // namespace
