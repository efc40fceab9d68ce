#pragma once

#include "Monitoring/Events/DomainEventSubscription.h"
#include "Watchpanel/Window/DisplaysFileWordCount.h"

#include <QString>
#include <deque>
#include <functional>
#include <memory>

namespace Monitoring {
class DomainEventPublisher;
}

namespace Watchpanel {

class FileWordCountInteractor;
class UnreadableDocuments;

// Loads the whole outline when the window is shown and keeps it current from the domain events of file
// monitoring, also while the window is closed.
//
// The view sees the changes in the order of their events: every reaction takes its place in a queue when
// its event arrives, and a reaction that must read the store first waits there until its read is done.
// So a file added into a group ends in that group, and a file moved into a group finds the group shown
// (the move's read brings the group along and shows it first).
//
// A stopped file is archived (its data kept after it went missing): it stays in the view, marked, as the
// full load lists it.
//
// A file that could not be read is marked in the view, from every full load on (the unreadable documents
// are known since the start, also those found before the window was first shown) and at every check; it
// is unmarked when it can be read again. No alert is shown for it.
//
// Main thread only. The view, the interactor and the unreadable documents must outlive the presenter (the
// composition root keeps all of them for the life of the process). Shared: its owner holds it, and the reads
// and event subscriptions it starts hold it weakly, since they may complete after it is gone.
class FileWordCountPresenter : public std::enable_shared_from_this<FileWordCountPresenter> {
public:
    // Subscribes to the events through the publisher; the subscriptions end with the presenter.
    static std::shared_ptr<FileWordCountPresenter> create(DisplaysFileWordCount& view,
                                                          FileWordCountInteractor& interactor,
                                                          Monitoring::DomainEventPublisher& publisher,
                                                          const UnreadableDocuments& unreadable);
    ~FileWordCountPresenter();
    FileWordCountPresenter(const FileWordCountPresenter&) = delete;
    FileWordCountPresenter& operator=(const FileWordCountPresenter&) = delete;

    // Replaces the outline with everything stored.
    void displayAllWordCountData();

    // Reactions waiting for a read, for tests.
    std::size_t pendingReactions() const { return pending_.size(); }

private:
    using ViewCall = std::function<void(DisplaysFileWordCount&)>;
    struct Reaction {
        bool ready = false;
        ViewCall call;
    };

    FileWordCountPresenter(DisplaysFileWordCount& view, FileWordCountInteractor& interactor,
                           const UnreadableDocuments& unreadable);
    void observeDataChanges(Monitoring::DomainEventPublisher& publisher);

    // A reaction that needs no read.
    void react(ViewCall call);
    // A place in the queue for a reaction whose read has just started; shared with the read's completion.
    std::shared_ptr<Reaction> awaitRead();
    void readDone(const std::shared_ptr<Reaction>& reaction, ViewCall call);
    void applyReadyReactions();

    DisplaysFileWordCount& view_;
    FileWordCountInteractor& interactor_;
    const UnreadableDocuments& unreadable_;
    std::deque<std::shared_ptr<Reaction>> pending_;
    bool applying_ = false;
    Monitoring::DomainEventSubscription fileMonitorAddedObserver_;
    Monitoring::DomainEventSubscription fileMonitorStoppedObserver_;
    Monitoring::DomainEventSubscription fileMonitorRemovedObserver_;
    Monitoring::DomainEventSubscription fileMonitorMovedObserver_;
    Monitoring::DomainEventSubscription fileMonitorDetachedObserver_;
    Monitoring::DomainEventSubscription groupAddedObserver_;
    Monitoring::DomainEventSubscription groupRemovedObserver_;
    Monitoring::DomainEventSubscription wordCountChangedObserver_;
    Monitoring::DomainEventSubscription readabilityObserver_;
};

} // namespace Watchpanel
