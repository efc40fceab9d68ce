#include "Platform/Workspace/Wayland/ForeignToplevelFocus.h"

#include "Platform/Workspace/Wayland/ReportedFocusWorkspace.h"
#include "tests/Platform/Input/X11TestSupport.h"
#include "tests/Platform/Workspace/Wayland/SwayHeadless.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The id of the application the workspace has in front; "" when none.
QString frontmostId(const ReportedFocusWorkspace& workspace) {
    const auto front = workspace.frontmostApplication();
    return front ? front->bundleIdentifier.value_or(QString()) : QString();
}

// A sway of its own for each test, and a workspace fed by the class under test.
class ForeignToplevelFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureCoreApplication();
        QString error;
        if (!sway_.start(&error)) {
            GTEST_SKIP() << "sway headless can't run here: " << error.toStdString();
        }
    }

    // Waits until the workspace has this application in front, reading the compositor's events meanwhile.
    bool waitForFront(const QString& appId, int timeoutMs = 5000) {
        return processEventsUntil([&] { return frontmostId(*workspace_) == appId; }, timeoutMs);
    }
    bool focus(const QString& appId) {
        return sway_.message({QStringLiteral("[app_id=\"%1\"] focus").arg(appId)});
    }

    SwayHeadless sway_;
    std::shared_ptr<ReportedFocusWorkspace> workspace_ = std::make_shared<ReportedFocusWorkspace>();
};

const QString kOne = QStringLiteral("penmark.test.one");
const QString kTwo = QStringLiteral("penmark.test.two");

TEST_F(ForeignToplevelFocusTest, FollowsTheFocusAcrossClientsWorkspacesAndClosedWindows) {
    ForeignToplevelFocus focusReader(workspace_);
    ASSERT_TRUE(focusReader.start(sway_.socketPath()));
    EXPECT_TRUE(focusReader.isActive());
    // An empty desktop is reported as no application in front.
    EXPECT_TRUE(workspace_->hasReports());
    EXPECT_EQ(frontmostId(*workspace_), QString());

    auto* one = sway_.launchTerminal(kOne);
    ASSERT_TRUE(waitForFront(kOne)) << frontmostId(*workspace_).toStdString();
    // A new window takes the focus.
    auto* two = sway_.launchTerminal(kTwo);
    ASSERT_TRUE(waitForFront(kTwo)) << frontmostId(*workspace_).toStdString();

    ASSERT_TRUE(focus(kOne));
    EXPECT_TRUE(waitForFront(kOne)) << frontmostId(*workspace_).toStdString();
    ASSERT_TRUE(focus(kTwo));
    EXPECT_TRUE(waitForFront(kTwo)) << frontmostId(*workspace_).toStdString();

    // An empty workspace has no window in front; going back brings the last focused one.
    ASSERT_TRUE(sway_.message({QStringLiteral("workspace 2")}));
    EXPECT_TRUE(waitForFront(QString())) << frontmostId(*workspace_).toStdString();
    ASSERT_TRUE(sway_.message({QStringLiteral("workspace 1")}));
    EXPECT_TRUE(waitForFront(kTwo)) << frontmostId(*workspace_).toStdString();

    // Closing the focused window hands the focus to the other one; closing that leaves none.
    two->kill();
    two->waitForFinished(3000);
    EXPECT_TRUE(waitForFront(kOne)) << frontmostId(*workspace_).toStdString();
    one->kill();
    one->waitForFinished(3000);
    EXPECT_TRUE(waitForFront(QString())) << frontmostId(*workspace_).toStdString();
}

TEST_F(ForeignToplevelFocusTest, ReportsTheWindowAlreadyInFrontWhenItStarts) {
    sway_.launchTerminal(kOne);
    sway_.launchTerminal(kTwo);
    // Both windows are mapped once sway can focus each of them.
    ASSERT_TRUE(processEventsUntil([&] { return focus(kTwo) && focus(kOne); }, 5000));

    ForeignToplevelFocus focusReader(workspace_);
    ASSERT_TRUE(focusReader.start(sway_.socketPath()));
    // Known at once, before any event arrives through the event loop.
    EXPECT_EQ(frontmostId(*workspace_), kOne);
}

// No compositor, or one without the foreign-toplevel list (weston): the reader stays off and reports
// nothing, so that the other providers or the total-only counting take over.
TEST(ForeignToplevelFocusWithoutManager, StartsNothingAndReportsNothing) {
    ensureCoreApplication();
    auto workspace = std::make_shared<ReportedFocusWorkspace>();
    {
        ForeignToplevelFocus focusReader(workspace);
        EXPECT_FALSE(focusReader.start(QStringLiteral("/nonexistent/wayland-9")));
        EXPECT_FALSE(focusReader.isActive());
    }

    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty()) {
        GTEST_SKIP() << "weston is needed for a compositor without the foreign-toplevel list";
    }
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QProcess compositor;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    compositor.setProcessEnvironment(environment);
    compositor.setStandardOutputFile(QProcess::nullDevice());
    compositor.setStandardErrorFile(QProcess::nullDevice());
    compositor.start(weston, {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                              QStringLiteral("--socket=weston-test"), QStringLiteral("--idle-time=0")});
    const QString socket = runtime.filePath(QStringLiteral("weston-test"));
    ASSERT_TRUE(processEventsUntil([&] { return QFileInfo::exists(socket); }, 10000));
    {
        ForeignToplevelFocus focusReader(workspace);
        EXPECT_FALSE(focusReader.start(socket));
        EXPECT_FALSE(focusReader.isActive());
    }
    EXPECT_FALSE(workspace->hasReports());
    compositor.terminate();
    compositor.waitForFinished(5000);
}

} // namespace
