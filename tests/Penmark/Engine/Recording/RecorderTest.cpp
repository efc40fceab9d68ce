#include "Penmark/Engine/Recording/PMKRecorder.h"
#include "Platform/Diagnostics/NamedException.h"
#include "tests/Penmark/Engine/Clock/FakeTime.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/ZoneScope.h"

#include <gtest/gtest.h>

namespace {

// Writes down every call it receives.
class SpyService : public PMKRecordingService {
public:
    void record() override { calls << "record"; }
    void startWithDate(const QDateTime& date) override {
        calls << "start " + date.toString("yyyy-MM-dd HH:mm:ss");
    }
    void stop() override { calls << "stop"; }
    void changeRecordingDayTo(const QDateTime& date) override {
        calls << "day " + date.toString("yyyy-MM-dd HH:mm:ss");
    }
    void recordIntoFragment(PMKDayFragmentIndex fragment) override {
        calls << QString("slot %1").arg(fragment.index());
    }
    QStringList calls;
};

class SpySaver : public PMKRecordsWordCounts {
public:
    void record() override { ++records; }
    int records = 0;
};

class RecorderTest : public ::testing::Test {
protected:
    FakeTime time;
    std::shared_ptr<SpyService> service = std::make_shared<SpyService>();
    std::shared_ptr<SpySaver> saver = std::make_shared<SpySaver>();
    PMKRecorder recorder{{service, saver}, time.clock};
};

} // namespace

TEST_F(RecorderTest, StartsWithTheDateAndHourAndRefusesASecondStart) {
    time.set(2021, 3, 1, 13, 59, 30);
    recorder.startRecording();
    EXPECT_TRUE(recorder.isActive());
    EXPECT_EQ(service->calls, (QStringList{"start 2021-03-01 14:00:00", "slot 14"}));
    EXPECT_EQ(recorder.cachedToday(), QDate(2021, 3, 1));
    try {
        recorder.startRecording();
        FAIL() << "started twice";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), ExceptionName::internalInconsistency);
        EXPECT_EQ(e.reason(), "cannot start recorder twice in a row without stopping it first");
    }
}

TEST_F(RecorderTest, HourBeats) {
    struct Case {
        const char* what;
        QDateTime start;
        QDateTime beat;
        QStringList calls;
    };
    const Case cases[] = {
        {"a beat half a minute before midnight changes the day",
         time.local(2021, 3, 1, 23, 10),
         time.local(2021, 3, 1, 23, 59, 30),
         {"day 2021-03-02 00:00:00", "slot 0"}},
        {"a beat just after the hour on the same day",
         time.local(2021, 3, 1, 13, 10),
         time.local(2021, 3, 1, 14, 0, 5),
         {"slot 14"}},
        {"a beat after the clock was set back a day",
         time.local(2021, 3, 2, 9, 10),
         time.local(2021, 3, 1, 9, 0, 5),
         {"day 2021-03-01 09:00:05", "slot 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PMKRecorder fresh{{service}, time.clock};
        time.now = c.start;
        fresh.startRecording();
        service->calls.clear();
        time.now = c.beat;
        fresh.hourDidPass();
        EXPECT_EQ(service->calls, c.calls);
    }
}

TEST_F(RecorderTest, SaveOnlyParticipantsSaveAndNothingElse) {
    time.set(2021, 3, 1, 10, 0);
    recorder.save();
    EXPECT_EQ(saver->records, 0); // inactive: nobody is asked
    EXPECT_TRUE(service->calls.isEmpty());

    recorder.startRecording();
    recorder.save();
    recorder.quicksave();
    time.set(2021, 3, 2, 0, 0);
    recorder.hourDidPass();
    recorder.stopRecording();
    EXPECT_EQ(saver->records, 2);
    EXPECT_EQ(service->calls, (QStringList{"start 2021-03-01 10:00:00", "slot 10", "record", "record",
                                           "day 2021-03-02 00:00:00", "slot 0", "stop"}));

    // Inactive again: beats and saves reach nobody; stopping again stops the services again.
    recorder.hourDidPass();
    recorder.save();
    recorder.stopRecording();
    EXPECT_EQ(saver->records, 2);
    EXPECT_EQ(service->calls.last(), "stop");
    EXPECT_EQ(service->calls.size(), 8);
}

TEST_F(RecorderTest, AParticipantIsAddedOnce) {
    recorder.addRecordingService(service);
    recorder.addRecordingService(nullptr);
    EXPECT_EQ(recorder.activeRecordingServices().size(), 2u);
}

// The recorder follows the user's zone: a move that changes the date is a day change at the next beat.
TEST(RecorderZoneTest, AMoveToAnotherZoneChangesTheDayOnlyWhenTheDateChanges) {
    struct Case {
        const char* what;
        QTime startAt; // on 2 March in London, after a day change at midnight when it is late
        const char* to;
        QDateTime beat; // in the new zone
        QStringList calls;
    };
    const Case cases[] = {
        {"west over midnight",
         QTime(0, 10),
         "America/New_York",
         QDateTime(QDate(2021, 3, 1), QTime(20, 0, 5)),
         {"day 2021-03-01 20:00:05", "slot 20"}},
        {"west on the same date",
         QTime(22, 10),
         "America/New_York",
         QDateTime(QDate(2021, 3, 2), QTime(18, 0, 5)),
         {"slot 18"}},
        {"east on the same date",
         QTime(0, 10),
         "Asia/Tokyo",
         QDateTime(QDate(2021, 3, 2), QTime(10, 0, 5)),
         {"slot 10"}},
        {"east over midnight",
         QTime(22, 10),
         "Asia/Tokyo",
         QDateTime(QDate(2021, 3, 3), QTime(8, 0, 5)),
         {"day 2021-03-03 08:00:05", "slot 8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZoneScope zone("Europe/London");
        FakeTime time{FakeTime::SystemZone{}};
        auto service = std::make_shared<SpyService>();
        PMKRecorder recorder{{service}, time.clock};
        time.set(2021, 3, 1, 23, 10);
        recorder.startRecording();
        time.set(2021, 3, 2, 0, 0);
        recorder.hourDidPass();
        time.set(2021, 3, 2, c.startAt.hour(), c.startAt.minute());
        recorder.hourDidPass();
        service->calls.clear();

        ZoneScope::set(c.to);
        time.now = QDateTime(c.beat.date(), c.beat.time(), QTimeZone(c.to));
        recorder.hourDidPass();
        EXPECT_EQ(service->calls, c.calls);
    }
}
