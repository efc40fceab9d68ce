#include "Watchpanel/Window/FileWordCountPresenter.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileGroupEvent.h"
#include "Monitoring/Events/FileReadabilityChecked.h"
#include "Monitoring/Events/GroupEvent.h"
#include "Monitoring/Events/WordCountChanged.h"
#include "Watchpanel/Window/FileWordCountInteractor.h"
#include "Watchpanel/Window/UnreadableDocuments.h"

namespace Watchpanel {

using namespace Monitoring;

std::shared_ptr<FileWordCountPresenter>
FileWordCountPresenter::create(DisplaysFileWordCount& view, FileWordCountInteractor& interactor,
                               DomainEventPublisher& publisher, const UnreadableDocuments& unreadable) {
    std::shared_ptr<FileWordCountPresenter> presenter(
        new FileWordCountPresenter(view, interactor, unreadable));
    presenter->observeDataChanges(publisher);
    return presenter;
}

FileWordCountPresenter::FileWordCountPresenter(DisplaysFileWordCount& view,
                                               FileWordCountInteractor& interactor,
                                               const UnreadableDocuments& unreadable)
    : view_(view), interactor_(interactor), unreadable_(unreadable) {}

FileWordCountPresenter::~FileWordCountPresenter() = default;

void FileWordCountPresenter::displayAllWordCountData() {
    auto reaction = awaitRead();
    // The documents unreadable as the read starts; the checks that arrive meanwhile follow in their turn.
    interactor_.allFileWordCountData([weak = weak_from_this(), reaction, reasons = unreadable_.reasons()](
                                         const std::optional<FileWordCountInteractor::AllData>& all) {
        if (auto self = weak.lock()) {
            self->readDone(reaction, [all, reasons](DisplaysFileWordCount& view) {
                // A load that failed (reported by the unit of work) leaves the outline as it was.
                if (all) {
                    view.replaceContent(all->grouped, all->ungrouped);
                    // Marked from the first showing after a start, as the store kept them; what this run
                    // found since is kept by the store as well, and follows.
                    for (auto reason = all->unreadableReasons.cbegin();
                         reason != all->unreadableReasons.cend(); ++reason) {
                        if (!reasons.contains(reason.key())) {
                            view.replaceUnreadableReason(reason.value(), FileID(reason.key()));
                        }
                    }
                }
                for (auto reason = reasons.cbegin(); reason != reasons.cend(); ++reason) {
                    view.replaceUnreadableReason(reason.value(), FileID(reason.key()));
                }
            });
        }
    });
}

void FileWordCountPresenter::observeDataChanges(DomainEventPublisher& publisher) {
    std::weak_ptr<FileWordCountPresenter> weak = weak_from_this();

    auto showOutsideGroup = [weak](const FileID& fileID) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto reaction = self->awaitRead();
        self->interactor_.fileWordCountDataForID(
            fileID, [weak, reaction](const std::optional<FileWordCountData>& data) {
                if (auto presenter = weak.lock()) {
                    presenter->readDone(reaction, [data](DisplaysFileWordCount& view) {
                        if (data) {
                            view.showFileWordCountOutsideGroup(*data);
                        }
                    });
                }
            });
    };
    auto hideFile = [weak](const FileID& fileID) {
        if (auto self = weak.lock()) {
            self->react([fileID](DisplaysFileWordCount& view) { view.hideFileWordCountOfID(fileID); });
        }
    };

    fileMonitorAddedObserver_ = publisher.subscribe<FileMonitorAdded>(
        [showOutsideGroup](const FileMonitorAdded& event) { showOutsideGroup(event.fileID()); });
    // A stopped file is archived: it stays listed, marked, with its history, as it is at every full load.
    fileMonitorStoppedObserver_ =
        publisher.subscribe<FileMonitorStopped>([weak](const FileMonitorStopped& event) {
            if (auto self = weak.lock()) {
                self->react([fileID = event.fileID()](DisplaysFileWordCount& view) {
                    view.showFileArchived(fileID);
                });
            }
        });
    fileMonitorRemovedObserver_ = publisher.subscribe<FileMonitorRemoved>(
        [hideFile](const FileMonitorRemoved& event) { hideFile(event.fileID()); });
    fileMonitorMovedObserver_ =
        publisher.subscribe<FileMonitorMovedToGroup>([weak](const FileMonitorMovedToGroup& event) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            auto reaction = self->awaitRead();
            self->interactor_.fileWordCountDataInGroup(
                event.fileID(), event.groupID(),
                [weak, reaction](const std::optional<FileWordCountData>& data,
                                 const std::optional<GroupData>& group) {
                    if (auto presenter = weak.lock()) {
                        presenter->readDone(reaction, [data, group](DisplaysFileWordCount& view) {
                            if (data && group) {
                                view.showGroup(*group);
                                view.showFileWordCount(*data, group->groupID);
                            }
                        });
                    }
                });
        });
    fileMonitorDetachedObserver_ = publisher.subscribe<FileMonitorDetachedFromGroup>(
        [showOutsideGroup](const FileMonitorDetachedFromGroup& event) { showOutsideGroup(event.fileID()); });
    groupAddedObserver_ = publisher.subscribe<GroupAdded>([weak](const GroupAdded& event) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto reaction = self->awaitRead();
        self->interactor_.groupDataForID(
            event.groupID(), [weak, reaction](const std::optional<GroupData>& group) {
                if (auto presenter = weak.lock()) {
                    presenter->readDone(reaction, [group](DisplaysFileWordCount& view) {
                        if (group) {
                            view.showGroup(*group);
                        }
                    });
                }
            });
    });
    groupRemovedObserver_ = publisher.subscribe<GroupRemoved>([weak](const GroupRemoved& event) {
        if (auto self = weak.lock()) {
            self->react(
                [groupID = event.groupID()](DisplaysFileWordCount& view) { view.hideGroupOfID(groupID); });
        }
    });
    wordCountChangedObserver_ = publisher.subscribe<WordCountChanged>([weak](const WordCountChanged& event) {
        if (auto self = weak.lock()) {
            self->react([fileID = event.fileID(), count = event.newCount()](DisplaysFileWordCount& view) {
                view.replaceWordCount(count, fileID);
            });
        }
    });
    readabilityObserver_ =
        publisher.subscribe<FileReadabilityChecked>([weak](const FileReadabilityChecked& event) {
            if (auto self = weak.lock()) {
                self->react([fileID = event.fileID(),
                             reason = event.unreadableReason()](DisplaysFileWordCount& view) {
                    view.replaceUnreadableReason(reason, fileID);
                });
            }
        });
}

void FileWordCountPresenter::react(ViewCall call) {
    auto reaction = std::make_shared<Reaction>();
    reaction->ready = true;
    reaction->call = std::move(call);
    pending_.push_back(std::move(reaction));
    applyReadyReactions();
}

std::shared_ptr<FileWordCountPresenter::Reaction> FileWordCountPresenter::awaitRead() {
    auto reaction = std::make_shared<Reaction>();
    pending_.push_back(reaction);
    return reaction;
}

void FileWordCountPresenter::readDone(const std::shared_ptr<Reaction>& reaction, ViewCall call) {
    reaction->ready = true;
    reaction->call = std::move(call);
    applyReadyReactions();
}

void FileWordCountPresenter::applyReadyReactions() {
    // A view call may run a nested event loop (an alert); reactions that arrive meanwhile wait for the
    // outer loop here instead of overtaking the call in progress.
    if (applying_) {
        return;
    }
    applying_ = true;
    while (!pending_.empty() && pending_.front()->ready) {
        auto reaction = std::move(pending_.front());
        pending_.pop_front();
        if (reaction->call) {
            reaction->call(view_);
        }
    }
    applying_ = false;
}

} // namespace Watchpanel
