#include "Penmark/Engine/InputDaemon/PMKTypingFrontmostWorkspace.h"

#include "Penmark/Engine/WordDetection/PMKInputAlgorithm.h"

PMKTypingFrontmostWorkspace::PMKTypingFrontmostWorkspace(std::shared_ptr<Workspace> workspace,
                                                         std::shared_ptr<GlobalEventMonitor> monitor)
    : workspace_(std::move(workspace)), monitor_(std::move(monitor)) {
    keyUps_ = monitor_->addMonitor(inputEventMask(InputEventType::KeyUp),
                                   [this](const InputEvent& event) { keyUp(event); });
}

void PMKTypingFrontmostWorkspace::keyUp(const InputEvent& event) {
    if (event.type != InputEventType::KeyUp || event.charactersIgnoringModifiers.isEmpty() ||
        PMKInputAlgorithm::characterIsWordDelimiter(event.charactersIgnoringModifiers.front().unicode())) {
        return;
    }
    typed_ = true;
    frontmostAtTyping_ = workspace_->frontmostApplication();
}

std::optional<RunningApplication> PMKTypingFrontmostWorkspace::frontmostApplication() const {
    return typed_ ? frontmostAtTyping_ : workspace_->frontmostApplication();
}

QList<RunningApplication> PMKTypingFrontmostWorkspace::runningApplications() const {
    return workspace_->runningApplications();
}

IconImage PMKTypingFrontmostWorkspace::iconForFile(const QString& path) const {
    return workspace_->iconForFile(path);
}
