#include "Platform/Workspace/Workspace.h"

#include <mutex>

namespace {

// Stands in until a desktop backend is installed: nothing runs, nothing has an icon.
class EmptyWorkspace final : public Workspace {
public:
    std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
    QList<RunningApplication> runningApplications() const override { return {}; }
    IconImage iconForFile(const QString&) const override { return {}; }
};

std::mutex sharedMutex;
std::shared_ptr<Workspace>& sharedSlot() {
    static std::shared_ptr<Workspace> slot;
    return slot;
}

} // namespace

std::shared_ptr<Workspace> Workspace::shared() {
    std::lock_guard lock(sharedMutex);
    auto& slot = sharedSlot();
    if (!slot) {
        slot = std::make_shared<EmptyWorkspace>();
    }
    return slot;
}

void Workspace::setShared(std::shared_ptr<Workspace> workspace) {
    std::lock_guard lock(sharedMutex);
    sharedSlot() = std::move(workspace);
}
