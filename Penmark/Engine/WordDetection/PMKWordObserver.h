#pragma once

#include "Penmark/Engine/WordDetection/PMKHandlesCountingEvents.h"
#include "Penmark/Engine/WordDetection/PMKInputAlgorithm.h"
#include "Platform/Input/GlobalEventMonitor.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <QString>
#include <memory>

// Posted once per counted word, with the word observer as object and no user info.
inline const QString PMKWordCountDidIncreaseNotification = QStringLiteral("Word Count Did Increase");

// Watches key-up and mouse-up events sent to other applications and announces every finished word.
// Monitoring runs from construction to destruction; a word still open at destruction is not counted.
// Main thread only.
class PMKWordObserver final : public PMKHandlesCountingEvents {
public:
    // Left mouse up, right mouse up and key up.
    static constexpr InputEventMask eventMask = inputEventMask(InputEventType::LeftMouseUp) |
                                                inputEventMask(InputEventType::RightMouseUp) |
                                                inputEventMask(InputEventType::KeyUp);

    // Installs the monitor at once and posts each word on the centre; both are required.
    PMKWordObserver(std::shared_ptr<GlobalEventMonitor> monitor, std::shared_ptr<NotificationCenter> center);
    ~PMKWordObserver() override;

    PMKWordObserver(const PMKWordObserver&) = delete;
    PMKWordObserver& operator=(const PMKWordObserver&) = delete;

    const PMKInputAlgorithm& algorithm() const { return algorithm_; }

    void handleEvent(const InputEvent& event);
    void keyUp(const InputEvent& event);
    void mouseUp(const InputEvent& event);
    void tallyWord(PMKInputAlgorithm& algorithm) override;

private:
    std::shared_ptr<GlobalEventMonitor> monitor_;
    std::shared_ptr<NotificationCenter> center_;
    PMKInputAlgorithm algorithm_;
    // Last, so that the handler is removed before the algorithm it feeds goes.
    InputObservation eventMonitor_;
};
