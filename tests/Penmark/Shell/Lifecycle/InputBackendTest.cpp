#include "InputHelper/CategoryServer.h"
#include "Penmark/Engine/InputDaemon/PMKTypingFrontmostWorkspace.h"
#include "Penmark/Engine/WordDetection/PMKInputAlgorithm.h"
#include "Penmark/Shell/Lifecycle/PMKInputBackend.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Support/PrivateSessionBus.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A Wayland session whose desktop reports the front application over the session bus (GNOME Shell's
// extension), with the keyboard helper already serving: the user types on while Penmark starts.
TEST(InputBackendTest, OnADesktopThatReportsTheFrontApplicationTheWordsTypedAtAStartGoToIt) {
    ShellTestSupport::ensureApplication();
    PrivateSessionBus bus;
    const QString sender = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    if (!PrivateSessionBus::isAvailable() || !bus.start() || sender.isEmpty()) {
        GTEST_SKIP() << "no dbus-daemon or dbus-send here";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CategoryServer helper;
    helper.setAllowedUser(::getuid());
    ASSERT_TRUE(helper.listen(folder.filePath(QStringLiteral("socket"))));
    qputenv("PENMARK_INPUTD_SOCKET", folder.filePath(QStringLiteral("socket")).toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toLocal8Bit());
    qputenv("XDG_SESSION_TYPE", "wayland");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    // No compositor there offers a list of its windows: the front application comes by report only.
    qputenv("WAYLAND_DISPLAY", folder.filePath(QStringLiteral("no-compositor")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());

    // However slow the machine, the report comes within the wait.
    PMKInputBackend backend =
        PMKInputBackend::forPlatform(QStringLiteral("offscreen"), nullptr, std::chrono::minutes(5));
    ASSERT_TRUE(processEventsUntil([&] { return backend.trust->isProcessTrusted(false); }, 10000));
    // The application each word is credited to, as the recording asks at the word's end.
    PMKTypingFrontmostWorkspace typing(backend.workspace, backend.monitor);
    QStringList creditedTo;
    auto words =
        backend.monitor->addMonitor(inputEventMask(InputEventType::KeyUp), [&](const InputEvent& event) {
            if (PMKInputAlgorithm::characterIsWordDelimiter(
                    event.charactersIgnoringModifiers.front().unicode())) {
                const auto front = typing.frontmostApplication();
                creditedTo.append(front ? front->bundleIdentifier.value_or(QString())
                                        : QStringLiteral("the total only"));
            }
        });

    // Two words typed before the desktop's first report comes.
    for (const char category : std::string("ccdccd")) {
        helper.send(static_cast<KeyCategory>(category));
    }
    processEventsFor(300);

    QTemporaryDir programs;
    ASSERT_TRUE(programs.isValid());
    const QString shell = programs.filePath(QStringLiteral("gnome-shell"));
    ASSERT_TRUE(QFile::copy(sender, shell));
    QProcess report;
    report.start(shell,
                 {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                  QStringLiteral("--dest=org.penmark.Penmark"), QStringLiteral("/org/penmark/Penmark/Focus"),
                  QStringLiteral("org.penmark.Penmark.Focus.ReportActiveApplication"),
                  QStringLiteral("string:org.example.Writer")});
    ASSERT_TRUE(processEventsUntil([&] { return report.state() == QProcess::NotRunning; }, 10000));
    ASSERT_TRUE(processEventsUntil([&] { return creditedTo.size() == 2; }, 5000))
        << creditedTo.join(u',').toStdString();
    EXPECT_EQ(creditedTo, QStringList(2, QStringLiteral("org.example.Writer")));
}

} // namespace
