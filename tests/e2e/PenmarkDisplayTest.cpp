#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Input/XvfbServer.h"
#include "tests/Support/QtPrinters.h"
#include "tests/e2e/LaunchQuestion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The real program started without an X server: with no display at all, and in a Wayland session.
class PenmarkDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        answerLaunchAtLoginQuestion(home.filePath("config"));
        ASSERT_TRUE(QDir().mkpath(runtimeFolder()));
        ASSERT_TRUE(QFile::setPermissions(runtimeFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner));
    }

    void TearDown() override {
        for (auto* process : {penmark.get(), compositor.get()}) {
            if (process != nullptr) {
                process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    QString runtimeFolder() const { return home.filePath("runtime"); }

    // No display of any kind unless the test adds one.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER",
                                 "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS"}) {
            environment.remove(name);
        }
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_STATE_HOME", home.filePath("state"));
        environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
        environment.insert("XDG_RUNTIME_DIR", runtimeFolder());
        return environment;
    }

    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& environment) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(5000)) << program.toStdString();
        return process;
    }

    // A headless Wayland compositor listening at the socket's name in the runtime folder.
    bool startCompositor(const QString& socket) {
        const QString weston = QStandardPaths::findExecutable("weston");
        if (weston.isEmpty()) {
            return false;
        }
        compositor = start(weston,
                           {"--backend=headless-backend.so", "--use-pixman", "--socket=" + socket, "--debug",
                            "--width=1024", "--height=640", "--idle-time=0"},
                           environment());
        return processEventsUntil([&] { return QFileInfo::exists(runtimeFolder() + "/" + socket); }, 10000);
    }

    QTemporaryDir home;
    std::unique_ptr<QProcess> compositor;
    std::unique_ptr<QProcess> penmark;
};

TEST_F(PenmarkDisplayTest, WithoutADisplayItSaysSoInOneLineAndEndsWithoutTouchingItsFiles) {
    const struct {
        const char* what;
        const char* variable;
        const char* value;
    } cases[] = {
        {"no display is set", nullptr, nullptr},
        {"the X display points at nothing", "DISPLAY", ":987"},
        {"the Wayland display points at nothing", "WAYLAND_DISPLAY", "wayland-gone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = this->environment();
        if (c.variable != nullptr) {
            environment.insert(c.variable, c.value);
        }
        penmark = start(PENMARK_EXECUTABLE, {}, environment);
        ASSERT_TRUE(penmark->waitForFinished(15000));
        const QByteArray errors = penmark->readAllStandardError();
        EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(penmark->exitCode(), 1) << errors.toStdString();
        EXPECT_TRUE(errors.startsWith("Penmark cannot start without a display: ")) << errors.toStdString();
        EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
        EXPECT_TRUE(errors.endsWith('\n')) << errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(home.filePath("data/Penmark")));
        // Neither an empty log nor the toolkit's settings file.
        EXPECT_FALSE(QFileInfo::exists(home.filePath("state/Penmark")));
        EXPECT_FALSE(QFileInfo::exists(home.filePath("config/Penmark/QtProject.conf")));
    }
}

TEST_F(PenmarkDisplayTest, InAWaylandSessionWithoutTheKeyboardHelperTheInformationWindowGivesItsCommand) {
    const QString weston = QStandardPaths::findExecutable("weston");
    if (weston.isEmpty()) {
        GTEST_SKIP() << "weston is needed";
    }
    const QString socket = QStringLiteral("penmark-test");
    compositor = start(weston,
                       {"--backend=headless-backend.so", "--use-pixman", "--socket=" + socket, "--debug",
                        "--width=1024", "--height=640", "--idle-time=0"},
                       environment());
    ASSERT_TRUE(processEventsUntil([&] { return QFileInfo::exists(runtimeFolder() + "/" + socket); }, 10000))
        << compositor->readAllStandardError().toStdString();

    QProcessEnvironment environment = this->environment();
    environment.insert("WAYLAND_DISPLAY", socket);
    environment.insert("WAYLAND_DEBUG", "client"); // shows the windows the program asks for
    penmark = start(PENMARK_EXECUTABLE, {}, environment);
    QByteArray output;
    const auto saw = [&](const QByteArray& text) {
        return processEventsUntil(
            [&] {
                penmark->waitForReadyRead(20);
                output.append(penmark->readAllStandardOutput());
                output.append(penmark->readAllStandardError());
                return output.contains(text);
            },
            15000);
    };
    ASSERT_TRUE(saw("cannot observe typing yet: The keyboard helper penmark-inputd is not running"))
        << output.left(3000).toStdString();
    ASSERT_TRUE(saw("set_title(\"Penmark cannot see your typing\")")) << output.left(3000).toStdString();

    // Keep what the user sees as an artefact of the test.
    const QString screenshooter = QStandardPaths::findExecutable("weston-screenshooter");
    if (!screenshooter.isEmpty()) {
        processEventsFor(1000);
        QDir here;
        for (const QString& old : here.entryList({"wayland-screenshot-*.png"})) {
            here.remove(old);
        }
        QProcessEnvironment shooting = this->environment();
        shooting.insert("WAYLAND_DISPLAY", socket);
        auto shooter = start(screenshooter, {}, shooting);
        EXPECT_TRUE(shooter->waitForFinished(10000));
        const QStringList shots = here.entryList({"wayland-screenshot-*.png"});
        EXPECT_EQ(shots.size(), 1);
        if (!shots.isEmpty()) {
            QFile::remove("wayland-information-window.png");
            EXPECT_TRUE(QFile::rename(shots.first(), "wayland-information-window.png"));
        }
    }

    penmark->terminate();
    ASSERT_TRUE(penmark->waitForFinished(15000));
    output.append(penmark->readAllStandardOutput());
    output.append(penmark->readAllStandardError());
    EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(penmark->exitCode(), 0) << output.right(3000).toStdString();
}

// A Debian system without the Wayland platform plugin, in a Wayland session with Xwayland (here an X
// server of the test's own): the program is a copy whose qt.conf points at a plugin folder with every
// plugin but Wayland's, as Qt reads it once the application object exists.
TEST_F(PenmarkDisplayTest, InAWaylandSessionWithoutTheWaylandPluginItStartsOnTheXServer) {
    if (!XvfbServer::missingDesktopProgram().isEmpty() ||
        QStandardPaths::findExecutable("weston").isEmpty()) {
        GTEST_SKIP() << "Xvfb and weston are needed";
    }
    XvfbServer xwayland;
    QString error;
    ASSERT_TRUE(xwayland.start(&error)) << error.toStdString();
    const QString socket = QStringLiteral("penmark-test");
    ASSERT_TRUE(startCompositor(socket)) << compositor->readAllStandardError().toStdString();

    const QDir installed(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    const QDir plugins(home.filePath("plugins"));
    ASSERT_TRUE(plugins.mkpath("platforms"));
    for (const QString& kind : installed.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kind != "platforms") {
            ASSERT_TRUE(QFile::link(installed.filePath(kind), plugins.filePath(kind)));
        }
    }
    ASSERT_TRUE(
        QFile::link(installed.filePath("platforms/libqxcb.so"), plugins.filePath("platforms/libqxcb.so")));
    ASSERT_TRUE(QDir().mkpath(home.filePath("bin")));
    const QString program = home.filePath("bin/penmark");
    ASSERT_TRUE(QFile::copy(PENMARK_EXECUTABLE, program));
    QFile conf(home.filePath("bin/qt.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nPlugins=" + plugins.path().toUtf8() + "\n");
    conf.close();

    for (const char* userChoice : {"", "wayland;xcb"}) {
        SCOPED_TRACE(userChoice);
        QProcessEnvironment environment = this->environment();
        environment.insert("XDG_SESSION_TYPE", "wayland");
        environment.insert("WAYLAND_DISPLAY", socket);
        environment.insert("DISPLAY", xwayland.displayName());
        if (*userChoice != 0) {
            environment.insert("QT_QPA_PLATFORM", userChoice);
        }
        penmark = start(program, {}, environment);
        QByteArray output;
        const bool started = processEventsUntil(
            [&] {
                penmark->waitForReadyRead(20);
                output.append(penmark->readAllStandardOutput() + penmark->readAllStandardError());
                return output.contains("cannot observe typing yet") || penmark->state() != QProcess::Running;
            },
            15000);
        ASSERT_TRUE(started) << output.toStdString();
        ASSERT_EQ(penmark->state(), QProcess::Running) << output.toStdString();
        EXPECT_TRUE(output.contains("Penmark shows its windows through Qt's platform xcb"))
            << output.toStdString();
        // The X server sees only Xwayland's windows: typing is the keyboard helper's, which says so.
        EXPECT_TRUE(output.contains("Penmark's windows go through Qt's platform xcb in a Wayland session"))
            << output.toStdString();
        EXPECT_TRUE(output.contains("The keyboard helper penmark-inputd is not running"))
            << output.toStdString();
        penmark->terminate();
        ASSERT_TRUE(penmark->waitForFinished(15000));
        output.append(penmark->readAllStandardOutput() + penmark->readAllStandardError());
        EXPECT_EQ(penmark->exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(penmark->exitCode(), 0) << output.toStdString();
    }
}

} // namespace
