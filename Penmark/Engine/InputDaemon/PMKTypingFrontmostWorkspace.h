#pragma once

#include "Platform/Input/GlobalEventMonitor.h"
#include "Platform/Workspace/Workspace.h"

#include <memory>
#include <optional>

// A workspace whose frontmost application is the one that was frontmost at the last typing key-up (a
// key-up whose character is not whitespace or a newline): the application a word was typed in. A click
// that ends a word often brings another application to the front before the word is counted; the word
// still belongs to the application it was typed in. Before any typing key-up, the wrapped workspace's
// frontmost application. Running applications and file icons come from the wrapped workspace.
// Main thread only.
class PMKTypingFrontmostWorkspace final : public Workspace {
public:
    PMKTypingFrontmostWorkspace(std::shared_ptr<Workspace> workspace,
                                std::shared_ptr<GlobalEventMonitor> monitor);

    PMKTypingFrontmostWorkspace(const PMKTypingFrontmostWorkspace&) = delete;
    PMKTypingFrontmostWorkspace& operator=(const PMKTypingFrontmostWorkspace&) = delete;

    std::optional<RunningApplication> frontmostApplication() const override;
    QList<RunningApplication> runningApplications() const override;
    IconImage iconForFile(const QString& path) const override;

    void keyUp(const InputEvent& event);

private:
    std::shared_ptr<Workspace> workspace_;
    std::shared_ptr<GlobalEventMonitor> monitor_;
    bool typed_ = false;
    std::optional<RunningApplication> frontmostAtTyping_;
    // Last, so that the handler is removed before the state it uses goes.
    InputObservation keyUps_;
};
