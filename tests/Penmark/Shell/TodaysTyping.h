#pragma once

#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"

#include <memory>

namespace ShellTestSupport {

// Words typed today as the program counts and saves them, for the windows that show them. Main thread
// only.

// No timers: the test saves when it wants.
class NoAlarms : public PMKAlarmFactory {
public:
    std::unique_ptr<PMKTimeable> quicksavingAlarm() const override { return nullptr; }
    std::unique_ptr<PMKTimeable> hourAlarm() const override { return nullptr; }
    std::unique_ptr<PMKTimeable> wakeDetector() const override { return nullptr; }
};

// The application in front, set by the test.
class InFront : public PMKKnowsRunningApplications {
public:
    PMKApplicationRef frontmostApplication() const override { return frontmost; }
    std::shared_ptr<PMKApplications> runningApplications() const override {
        return PMKApplications::applicationsWithSet({frontmost});
    }
    PMKApplicationRef frontmost;
};

// Today's recording over the records, with Notes in front: words typed go to it and its day.
struct TodaysTyping {
    explicit TodaysTyping(const std::shared_ptr<PMKRepositories>& repositories)
        : recording(collaborators(repositories)) {
        lister->frontmost = PMKApplication::application(
            QStringLiteral("Notes"), PMKApplicationId(QStringLiteral("org.example.Notes")),
            PMKApplicationIcon::applicationIcon(IconImage::blank(QSize(16, 16)),
                                                QStringLiteral("org.example.Notes")));
        recording.startRecording();
    }
    ~TodaysTyping() { recording.stopRecording(); }

    PMKStartDailyRecording::Collaborators
    collaborators(const std::shared_ptr<PMKRepositories>& repositories) {
        PMKStartDailyRecording::Collaborators made;
        made.recorder = std::make_unique<PMKRecorder>(
            std::vector<PMKRecorder::Participant>{},
            std::make_shared<PMKClock>(std::make_shared<MBXCalendarSupplier>(MBXCalendar(), QLocale())));
        made.center = center;
        made.alarmFactory = std::make_unique<NoAlarms>();
        made.repositories = repositories;
        made.makeRunningApplicationLister = [shown = lister] {
            return shown;
        };
        return made;
    }
    void type(int words) {
        for (int i = 0; i < words; ++i) {
            center->post(PMKWordCountDidIncreaseNotification);
        }
    }

    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<InFront> lister = std::make_shared<InFront>();
    PMKStartDailyRecording recording;
};

} // namespace ShellTestSupport
