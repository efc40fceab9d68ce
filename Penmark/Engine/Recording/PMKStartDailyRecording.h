#pragma once

#include "Penmark/Engine/Clock/PMKAlarmFactory.h"
#include "Penmark/Engine/Recording/PMKDailyAppRecording.h"
#include "Penmark/Engine/Recording/PMKDailyTotalRecording.h"
#include "Penmark/Engine/Recording/PMKProvidesRecordingData.h"
#include "Penmark/Engine/Recording/PMKRecorder.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <functional>
#include <memory>
#include <vector>

// Posted by the digest when it opens; every participant saves at once.
inline const QString PMKManualSaveTriggeredNotification = QStringLiteral("Manual Save triggered by user");

// Posted after every save of the record files that the beats or the digest started (not at stop), with
// the daily recording as object. When a file was not written: "Record Files Did Fail To Save", its user
// info holding under "files" the names of the files not written (a QStringList) and under "reason" why,
// in the system's words with the file's path (never a count or typed text). When every file was written:
// "Record Files Did Save", without user info. Posted at every save: observers tell the changes apart.
inline const QString PMKRecordFilesDidFailToSaveNotification =
    QStringLiteral("Record Files Did Fail To Save");
inline const QString PMKRecordFilesDidSaveNotification = QStringLiteral("Record Files Did Save");
namespace PMKRecordFilesSaveKey {
inline const QString files = QStringLiteral("files");
inline const QString reason = QStringLiteral("reason");
} // namespace PMKRecordFilesSaveKey

// The one object that runs the day's recording: it owns the recorder, makes the recording services and
// the save-only file participant, wires the notifications to them, runs the hour and save beats, and
// answers what the digest and the status item ask about today.
// Shared: held by the start-up container and by the tray that shows today's counts.
// Main thread only.
class PMKStartDailyRecording final : public PMKProvidesRecordingData {
public:
    using ParticipantFactory = std::function<std::shared_ptr<PMKRecordsWordCounts>()>;
    using ListerFactory = PMKDailyAppRecording::ListerFactory;

    // The recorder, the centre, the repositories and the maker of running-application listers are
    // required (the program stops without them). Without an alarm factory one over the recorder's clock
    // and the centre is made. Without a file participant maker there is none.
    struct Collaborators {
        std::unique_ptr<PMKRecorder> recorder;
        std::shared_ptr<NotificationCenter> center;
        std::unique_ptr<PMKAlarmFactory> alarmFactory;
        std::shared_ptr<PMKRepositories> repositories;
        ListerFactory makeRunningApplicationLister;
        ParticipantFactory makeDailyFileRecording;
    };

    explicit PMKStartDailyRecording(Collaborators collaborators);
    // Stops a controller that is still recording.
    ~PMKStartDailyRecording() override;

    PMKStartDailyRecording(const PMKStartDailyRecording&) = delete;
    PMKStartDailyRecording& operator=(const PMKStartDailyRecording&) = delete;

    bool isRecording() const { return recording_; }
    PMKRecorder& recorder() const { return *recorder_; }
    // Made on first use (making the per-application service reads applications.plist).
    std::shared_ptr<PMKDailyTotalRecording> dailyTotalRecording() const;
    std::shared_ptr<PMKDailyAppRecording> dailyAppRecording() const;
    std::shared_ptr<PMKRecordsWordCounts> dailyFileRecording() const;
    const std::vector<std::unique_ptr<PMKTimeable>>& timers() const { return timers_; }

    // Throws NamedException (internal inconsistency) when already recording.
    void startRecording();
    void startTimers();
    // Harmless when not recording.
    void stopRecording();
    // The record files whose last save failed (after stopping: what today's counts were not saved to).
    QStringList unsavedRecordFiles() const;

    std::vector<std::shared_ptr<PMKApplicationScore>> dailyApplicationScores() const override;
    quint64 dailyTotalWordCount() const override;
    std::shared_ptr<PMKApplicationWhitelist> whitelist() const;
    std::shared_ptr<PMKApplicationPool> applicationPool() const override;

private:
    void registerObservers();
    // Posts how the save just made went.
    void postSaveOutcome();
    // A save interrupted between the two record files can leave an hour's total below the applications'
    // counts of that hour: the total is raised to their sum.
    void reconcileTodaysTotal();

    std::shared_ptr<NotificationCenter> center_;
    std::shared_ptr<PMKRepositories> repositories_;
    ListerFactory makeRunningApplicationLister_;
    ParticipantFactory makeDailyFileRecording_;
    std::unique_ptr<PMKRecorder> recorder_;
    std::unique_ptr<PMKAlarmFactory> alarmFactory_;
    mutable std::shared_ptr<PMKDailyTotalRecording> dailyTotalRecording_;
    mutable std::shared_ptr<PMKDailyAppRecording> dailyAppRecording_;
    mutable std::shared_ptr<PMKRecordsWordCounts> dailyFileRecording_;
    mutable bool dailyFileRecordingMade_ = false;
    std::vector<std::unique_ptr<PMKTimeable>> timers_;
    // The recorder's and the services' observations while recording.
    std::vector<NotificationToken> observations_;
    bool recording_ = false;
};
