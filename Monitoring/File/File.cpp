#include "File.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileGroupEvent.h"
#include "Monitoring/Group/Group.h"
#include "Monitoring/Services/StoreChangedWordCount.h"
#include "Monitoring/URL/BookmarkConverter.h"

#include <spdlog/spdlog.h>

namespace Monitoring {

File::File(const ManagedObjectInit& init) : CoreDataFile(init) {}

FileID File::fileID() const {
    return FileID(fileIdentifier());
}

bool File::isGrouped() const {
    return group() != nullptr;
}

std::optional<GroupID> File::groupID() const {
    const auto current = group();
    if (!current) {
        return std::nullopt;
    }
    return current->groupID();
}

bool File::isInGroup(const GroupID& groupID) const {
    const auto current = this->groupID();
    return current && *current == groupID;
}

void File::moveToGroup(const Group& group, DomainEventQueue& domainEventQueue) {
    if (isInGroup(group.groupID())) {
        return;
    }
    detachFromGroup(domainEventQueue);
    setGroup(&group);
    domainEventQueue.enqueue(FileMonitorMovedToGroup(fileID(), group.groupID()));
}

void File::detachFromGroup(DomainEventQueue& domainEventQueue) {
    const auto previous = groupID();
    if (!previous) {
        return;
    }
    setGroup(nullptr);
    domainEventQueue.enqueue(FileMonitorDetachedFromGroup(fileID(), *previous));
}

Bookmark File::bookmark() const {
    return Bookmark(fileID(), bookmarkData());
}

void File::updateBookmark(const Bookmark& bookmark, DomainEventPublisher& eventPublisher) {
    if (bookmark.fileID() != fileID()) {
        return;
    }
    setBookmarkData(bookmark.data());
    eventPublisher.publish(FileMonitorBookmarkUpdated(fileID()));
}

std::shared_ptr<FileHandle> File::fileHandle(const BookmarkConverter& converter) const {
    return converter.fileHandle(bookmark());
}

bool File::isPaused() const {
    return paused();
}

void File::pauseMonitoring(DomainEventQueue& domainEventQueue) {
    if (isPaused()) {
        return;
    }
    setPaused(true);
    domainEventQueue.enqueue(FileMonitorStopped(fileID()));
}

void File::resumeMonitoring(DomainEventPublisher& eventPublisher) {
    if (!isPaused()) {
        return;
    }
    setPaused(false);
    eventPublisher.publish(FileMonitorResumed(fileID()));
}

bool File::storeWordCount(StoreChangedWordCount& storeChangedWordCount, const BookmarkConverter& converter,
                          DomainEventQueue& domainEventQueue) {
    const auto handle = fileHandle(converter);
    if (!handle) {
        spdlog::warn("Cannot recreate FileHandle from File");
        return false;
    }
    const auto count = handle->currentWordCountValue();
    storeChangedWordCount.storeChangedWordCount(count, fileID(), domainEventQueue);
    return count.hasValue() || !count.unreadableReason().isEmpty();
}

} // namespace Monitoring
