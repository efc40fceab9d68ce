#include "tests/Platform/Workspace/Wayland/SwayHeadless.h"

#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QVersionNumber>
#include <gtest/gtest.h>

namespace {

// The digest's dialogs as Qt's Wayland platform shows them, on sway's headless backend (skipped where
// sway can't start). Qt closes the open popup when a dialog shows, and on Wayland a closed window takes
// the windows made transient for it along: "+" -> "Select App…" opened no chooser, and the removal
// question closed at once as if cancelled.
class DigestDialogsOnWaylandTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        QString error;
        if (!sway.start(&error)) {
            GTEST_SKIP() << "sway headless can't run here: " << error.toStdString();
        }
        ASSERT_TRUE(runtime.isValid());
    }

    SwayHeadless sway;
    QTemporaryDir runtime;
};

// Under load Qt 6.4's Wayland client aborts now and then while the dialog opens (wl_proxy_unref:
// "proxy->refcount > 0", about one run in a hundred, not seen under a debugger), which the suite can't wait
// on: before Qt 6.8 it runs by hand only, with PENMARK_WAYLAND_DIALOG_TESTS=1. Qt 6.8's client ran it 250
// times in a row under load without.
TEST_P(DigestDialogsOnWaylandTest, TheDialogStaysOpenUntilAnsweredAndTheDigestComesBack) {
    if (QLibraryInfo::version() < QVersionNumber(6, 8) &&
        qEnvironmentVariableIntValue("PENMARK_WAYLAND_DIALOG_TESTS") != 1) {
        GTEST_SKIP() << "Qt's Wayland client before 6.8; run by hand with PENMARK_WAYLAND_DIALOG_TESTS=1";
    }
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), sway.socketPath());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.remove(QStringLiteral("DISPLAY"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(PENMARK_DIGEST_DIALOG_PROBE), {QString::fromLatin1(GetParam())});
    if (!probe.waitForFinished(30000)) {
        probe.kill();
        probe.waitForFinished(5000);
        FAIL() << "the probe did not end; it said: " << probe.readAll().toStdString();
    }
    const QByteArray output = probe.readAll();
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(probe.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("a second later the dialog is open")) << output.toStdString();
    EXPECT_TRUE(output.contains("the digest is back")) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DigestDialogsOnWaylandTest, ::testing::Values("chooser", "removal"));

} // namespace
