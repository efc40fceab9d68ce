#include "Penmark/Engine/InputDaemon/PMKTypingFrontmostWorkspace.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Penmark/Engine/WordDetection/FakeEventMonitor.h"
#include "tests/Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

RunningApplication application(const QString& identifier) {
    RunningApplication result;
    result.localizedName = identifier;
    result.bundleIdentifier = identifier;
    return result;
}

QString frontmostIdentifier(const Workspace& workspace) {
    const auto frontmost = workspace.frontmostApplication();
    return frontmost ? frontmost->safeIdentifierFallback() : QStringLiteral("<none>");
}

TEST(TypingFrontmostWorkspaceTest, CreditsTheApplicationFrontmostAtTheLastTypingKeyUp) {
    auto fake = std::make_shared<FakeWorkspace>();
    auto monitor = std::make_shared<FakeEventMonitor>();
    fake->running = {application("editor"), application("browser")};
    fake->frontmost = application("editor");
    PMKTypingFrontmostWorkspace workspace(fake, monitor);

    // Before any typing it is the workspace's own answer.
    EXPECT_EQ(frontmostIdentifier(workspace), "editor");
    fake->frontmost = application("browser");
    EXPECT_EQ(frontmostIdentifier(workspace), "browser");

    fake->frontmost = application("editor");
    monitor->send({InputEventType::KeyUp, "w"});
    // A click brings the browser to the front; the word typed in the editor still is the editor's.
    fake->frontmost = application("browser");
    monitor->send({InputEventType::LeftMouseUp, {}});
    EXPECT_EQ(frontmostIdentifier(workspace), "editor");

    // Delimiters and keys without characters are no typing: they change nothing.
    monitor->send({InputEventType::KeyUp, " "});
    monitor->send({InputEventType::KeyUp, "\r"});
    monitor->send({InputEventType::KeyUp, {}});
    EXPECT_EQ(frontmostIdentifier(workspace), "editor");

    monitor->send({InputEventType::KeyUp, QString(QChar(0xF702))});
    EXPECT_EQ(frontmostIdentifier(workspace), "browser");

    // Typing while nothing is in front credits no application.
    fake->frontmost.reset();
    monitor->send({InputEventType::KeyUp, "x"});
    fake->frontmost = application("editor");
    EXPECT_EQ(frontmostIdentifier(workspace), "<none>");

    EXPECT_EQ(workspace.runningApplications().size(), 2);
}

TEST(TypingFrontmostWorkspaceTest, RemovesItsMonitorWhenDestroyed) {
    auto monitor = std::make_shared<FakeEventMonitor>();
    {
        PMKTypingFrontmostWorkspace workspace(std::make_shared<FakeWorkspace>(), monitor);
        EXPECT_EQ(monitor->installed.size(), 1u);
    }
    EXPECT_TRUE(monitor->installed.empty());
}

} // namespace
