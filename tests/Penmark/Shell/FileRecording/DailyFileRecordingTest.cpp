#include "Penmark/Shell/FileRecording/DailyFileRecording.h"

#include "Penmark/Engine/Applications/PMKKnowsRunningApplications.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Platform/Workspace/FakeWorkspace.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A refresh that ends when the test says so, noting every start and end.
struct ManualRefresh {
    std::vector<std::function<void()>> running;
    std::vector<char> log; // 's' a refresh started, 'e' one ended
    int overlaps = 0;

    DailyFileRecording::Refresh refresh() {
        return [this](std::function<void()> finished) {
            if (!running.empty()) {
                ++overlaps;
            }
            log.push_back('s');
            running.push_back(std::move(finished));
        };
    }
    void finishOne() {
        ASSERT_FALSE(running.empty());
        auto finished = std::move(running.front());
        running.erase(running.begin());
        log.push_back('e');
        finished();
    }
};

TEST(DailyFileRecording, TwoDigestOpeningsWithinAMinuteGiveTwoRefreshesOneAfterTheOther) {
    ManualRefresh refresh;
    DailyFileRecording recording(refresh.refresh());

    recording.record();
    recording.record();
    EXPECT_TRUE(recording.hasFollowUp());
    refresh.finishOne();
    refresh.finishOne();

    EXPECT_EQ(refresh.log, (std::vector<char>{'s', 'e', 's', 'e'}));
    EXPECT_EQ(refresh.overlaps, 0);
    EXPECT_FALSE(recording.isRefreshing());
}

TEST(DailyFileRecording, ManyRequestsDuringARefreshAreFoldedIntoOneFollowUp) {
    ManualRefresh refresh;
    DailyFileRecording recording(refresh.refresh());

    recording.record();
    for (int i = 0; i < 5; ++i) {
        recording.record();
    }
    refresh.finishOne();
    refresh.finishOne();
    recording.record();
    refresh.finishOne();

    EXPECT_EQ(refresh.log, (std::vector<char>{'s', 'e', 's', 'e', 's', 'e'}));
    EXPECT_EQ(refresh.overlaps, 0);
}

TEST(DailyFileRecording, ARefreshThatEndsAtOnceLeavesNothingBehind) {
    int refreshes = 0;
    DailyFileRecording recording([&](std::function<void()> finished) {
        ++refreshes;
        finished();
    });
    recording.record();
    recording.record();
    EXPECT_EQ(refreshes, 2);
    EXPECT_FALSE(recording.isRefreshing());
    EXPECT_FALSE(recording.hasFollowUp());
}

TEST(DailyFileRecording, ARefreshEndingAfterTheRecordingIsGoneStartsNoFollowUp) {
    ManualRefresh refresh;
    {
        DailyFileRecording recording(refresh.refresh());
        recording.record();
        recording.record();
    }
    refresh.finishOne();
    EXPECT_EQ(refresh.log, (std::vector<char>{'s', 'e'}));
}

class NoApplications : public PMKKnowsRunningApplications {
public:
    PMKApplicationRef frontmostApplication() const override { return nullptr; }
    std::shared_ptr<PMKApplications> runningApplications() const override {
        return PMKApplications::applicationsWithSet({});
    }
};

// The recording's save beats reach the bridge: each opening of the digest asks for one refresh.
TEST(DailyFileRecording, EachDigestOpeningOfTheRecordingAsksForARefresh) {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        new QCoreApplication(argc, argv);
    }
    QTemporaryDir folder;
    ManualRefresh refresh;
    auto center = NotificationCenter::create();
    PMKStartDailyRecording::Collaborators collaborators;
    collaborators.recorder =
        std::make_unique<PMKRecorder>(std::vector<PMKRecorder::Participant>{},
                                      std::make_shared<PMKClock>(std::make_shared<MBXCalendarSupplier>()));
    collaborators.center = center;
    collaborators.repositories =
        std::make_shared<PMKRepositories>(std::make_shared<FakeWorkspace>(), folder.path());
    collaborators.makeRunningApplicationLister = [] {
        return std::make_shared<NoApplications>();
    };
    collaborators.makeDailyFileRecording = [&refresh] {
        return std::make_shared<DailyFileRecording>(refresh.refresh());
    };
    PMKStartDailyRecording recording(std::move(collaborators));
    recording.startRecording();

    center->post(PMKManualSaveTriggeredNotification);
    center->post(PMKManualSaveTriggeredNotification);
    refresh.finishOne();
    refresh.finishOne();
    recording.stopRecording();

    // Stopping the recording saves the day but counts no documents.
    EXPECT_EQ(refresh.log, (std::vector<char>{'s', 'e', 's', 'e'}));
    EXPECT_EQ(refresh.overlaps, 0);
}

} // namespace
