#pragma once

#include "Monitoring/Entities/CoreDataFile.h"
#include "Monitoring/Events/DomainEventQueue.h"
#include "Monitoring/File/FileHandle.h"
#include "Monitoring/Group/GroupID.h"
#include "Monitoring/URL/Bookmark.h"

#include <memory>
#include <optional>

namespace Monitoring {

class BookmarkConverter;
class DomainEventPublisher;
class Group;
class StoreChangedWordCount;

// A monitored file in the store: grouped or not, monitored or stopped, found again through its bookmark.
// Changes are made inside a unit of work; queued events are posted when it publishes its queue, while
// resuming and a new bookmark are published at once through the publisher given to them.
// Shared: the context that made it keeps it as long as its row is known, and callers hold it meanwhile.
// Store thread only, like every object of its context (the unit of work's worker).
class MONITORING_EXPORT File : public CoreDataFile {
public:
    static QString className() { return QStringLiteral("File"); }

    explicit File(const ManagedObjectInit& init);

    virtual FileID fileID() const;
    virtual bool isGrouped() const;
    virtual std::optional<GroupID> groupID() const;
    virtual bool isInGroup(const GroupID& groupID) const;
    // Queues "File Monitor Removed From Group" (when the file had another group) and "File Monitor Moved
    // To Group"; nothing when the file is in that group already.
    virtual void moveToGroup(const Group& group, DomainEventQueue& domainEventQueue);
    virtual void detachFromGroup(DomainEventQueue& domainEventQueue);
    virtual Bookmark bookmark() const;
    // Stores a bookmark of this file (one of another file is ignored) and publishes that at once.
    virtual void updateBookmark(const Bookmark& bookmark, DomainEventPublisher& eventPublisher);
    virtual std::shared_ptr<FileHandle> fileHandle(const BookmarkConverter& converter) const;
    virtual bool isPaused() const;
    virtual void pauseMonitoring(DomainEventQueue& domainEventQueue);
    virtual void resumeMonitoring(DomainEventPublisher& eventPublisher);
    // Counts the file now and stores the count when it changed. A file that cannot be reached, or that gives
    // no count, is logged and left as it is. Whether the file was read to an answer: a count, or the reason
    // it can't be counted (which holds until the file changes).
    virtual bool storeWordCount(StoreChangedWordCount& storeChangedWordCount,
                                const BookmarkConverter& converter, DomainEventQueue& domainEventQueue);
};

} // namespace Monitoring
