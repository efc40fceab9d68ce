#include "PMKWordObserver.h"

#include "Platform/Diagnostics/ProgramStop.h"
#include "Shared/Dispatch/MainThread.h"

PMKWordObserver::PMKWordObserver(std::shared_ptr<GlobalEventMonitor> monitor,
                                 std::shared_ptr<NotificationCenter> center)
    : monitor_(std::move(monitor)), center_(std::move(center)) {
    if (!monitor_ || !center_) {
        programStop(
            QStringLiteral("the word observer was made without an event monitor or a notification centre"));
    }
    // The observation ends with this object, which removes the handler.
    eventMonitor_ = monitor_->addMonitor(eventMask, [this](const InputEvent& event) { handleEvent(event); });
    algorithm_.setDelegate(this);
}

PMKWordObserver::~PMKWordObserver() {
    algorithm_.setDelegate(nullptr);
    eventMonitor_.reset();
}

void PMKWordObserver::handleEvent(const InputEvent& event) {
    Q_ASSERT(Dispatch::isMainThread());
    switch (event.type) {
    case InputEventType::LeftMouseUp:
    case InputEventType::RightMouseUp:
        mouseUp(event);
        break;
    case InputEventType::KeyUp:
        keyUp(event);
        break;
    default:
        break;
    }
}

void PMKWordObserver::keyUp(const InputEvent& event) {
    // Only the first code unit matters; a dead key gives nothing and changes nothing.
    if (!event.charactersIgnoringModifiers.isEmpty()) {
        algorithm_.countCharacter(event.charactersIgnoringModifiers.front().unicode());
    }
}

void PMKWordObserver::mouseUp(const InputEvent&) {
    algorithm_.delimitWord();
}

void PMKWordObserver::tallyWord(PMKInputAlgorithm&) {
    center_->post(PMKWordCountDidIncreaseNotification, this);
}
