#include "Penmark/Engine/Clock/PMKHourAlarm.h"
#include "Penmark/Engine/Clock/PMKQuicksavingAlarm.h"
#include "Penmark/Engine/Clock/PMKSleepWakeNotifications.h"
#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Platform/Diagnostics/NamedException.h"
#include "tests/Penmark/Engine/Recording/RecordingFixture.h"
#include "tests/Support/QtPrinters.h"

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

class FakeAlarm : public PMKTimeable {
public:
    FakeAlarm(QString name, QStringList& log) : name(std::move(name)), log(log) {}
    void activateOnRunLoop() override { log << "activate " + name; }
    void invalidate() override { log << "invalidate " + name; }
    QString name;
    QStringList& log;
};

class FakeAlarmFactory : public PMKAlarmFactory {
public:
    explicit FakeAlarmFactory(QStringList& log) : log(log) {}
    std::unique_ptr<PMKTimeable> quicksavingAlarm() const override {
        return std::make_unique<FakeAlarm>("quicksave", log);
    }
    std::unique_ptr<PMKTimeable> hourAlarm() const override {
        return std::make_unique<FakeAlarm>("hour", log);
    }
    std::unique_ptr<PMKTimeable> wakeDetector() const override {
        return std::make_unique<FakeAlarm>("wake", log);
    }
    QStringList& log;
};

class Saver : public PMKRecordsWordCounts {
public:
    void record() override { ++records; }
    int records = 0;
};

class DailyRecordingFixture : public RecordingFixture {
protected:
    explicit DailyRecordingFixture(const char* startZone) : RecordingFixture(startZone) {}

    void SetUp() override {
        RecordingFixture::SetUp();
        watch({app("writer")});
        lister->frontmost = app("writer");
        time.set(2021, 3, 1, 14, 20);
    }

    std::unique_ptr<PMKStartDailyRecording> controller(std::unique_ptr<PMKAlarmFactory> alarms = nullptr) {
        PMKStartDailyRecording::Collaborators collaborators;
        collaborators.recorder =
            std::make_unique<PMKRecorder>(std::vector<PMKRecorder::Participant>{}, time.clock);
        collaborators.center = center;
        collaborators.alarmFactory =
            alarms ? std::move(alarms) : std::make_unique<FakeAlarmFactory>(alarmLog);
        collaborators.repositories = repositories;
        collaborators.makeRunningApplicationLister = [this] {
            return lister;
        };
        collaborators.makeDailyFileRecording = [this] {
            return fileSaver;
        };
        return std::make_unique<PMKStartDailyRecording>(std::move(collaborators));
    }
    void word(int times = 1) {
        for (int i = 0; i < times; ++i) {
            center->post(PMKWordCountDidIncreaseNotification);
        }
    }

    QStringList alarmLog;
    std::shared_ptr<Saver> fileSaver = std::make_shared<Saver>();
};

class DailyRecordingTest : public DailyRecordingFixture, public ::testing::WithParamInterface<const char*> {
protected:
    DailyRecordingTest() : DailyRecordingFixture(GetParam()) {}
};

// The user moves to another time zone on the second day of recording.
struct ZoneMove {
    const char* what;
    const char* from;
    QTime movedAt;    // on 2 March in the old zone
    const char* to;   //
    QDateTime beatAt; // the next full hour, read in the new zone
};

void PrintTo(const ZoneMove& move, std::ostream* os) {
    *os << move.what;
}

class ZoneMoveTest : public DailyRecordingFixture, public ::testing::WithParamInterface<ZoneMove> {
protected:
    ZoneMoveTest() : DailyRecordingFixture(GetParam().from) {}
};

} // namespace

TEST_P(DailyRecordingTest, RunsTheDayFromStartToStop) {
    auto recording = controller();
    recording->startRecording();
    EXPECT_TRUE(recording->isRecording());
    EXPECT_EQ(alarmLog, (QStringList{"activate quicksave", "activate hour", "activate wake"}));

    word();
    word();
    EXPECT_EQ(recording->dailyTotalWordCount(), 2u);
    ASSERT_EQ(recording->dailyApplicationScores().size(), 1u);
    EXPECT_EQ(recording->dailyApplicationScores().front()->count(), 2u);

    center->post(PMKQuicksaveIntervalDidPassNotification);
    center->post(PMKManualSaveTriggeredNotification);
    EXPECT_EQ(fileSaver->records, 2);
    EXPECT_EQ(dailyTotals().value("2021-03-01").toList(), counts({{14, 2}}));

    // 23:59:30 plus an hour beat: the new day at slot 0, and both days stored.
    time.set(2021, 3, 1, 23, 59, 30);
    center->post(PMKHourDidPassNotification);
    word();
    recording->stopRecording();
    EXPECT_EQ(dailyTotals().value("2021-03-01").toList(), counts({{14, 2}}));
    EXPECT_EQ(dailyTotals().value("2021-03-02").toList(), counts({{0, 1}}));
    EXPECT_EQ(appCounts("2021-03-02", "writer"), counts({{0, 1}}));
    EXPECT_EQ(fileSaver->records, 2); // the file participant is not saved at stop
    EXPECT_EQ(alarmLog.mid(3), (QStringList{"invalidate quicksave", "invalidate hour", "invalidate wake"}));
}

TEST_P(DailyRecordingTest, AfterStoppingNothingReachesTheServices) {
    auto recording = controller();
    recording->startRecording();
    recording->stopRecording();
    const auto before = dailyTotals();
    word();
    center->post(PMKQuicksaveIntervalDidPassNotification);
    time.set(2021, 3, 2, 0, 0);
    center->post(PMKHourDidPassNotification);
    EXPECT_EQ(recording->dailyTotalWordCount(), 0u);
    EXPECT_EQ(fileSaver->records, 0);
    EXPECT_EQ(dailyTotals(), before);
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST_P(DailyRecordingTest, StartingTwiceRaisesStoppingTwiceAndDestroyingAreHarmless) {
    auto recording = controller();
    recording->startRecording();
    try {
        recording->startRecording();
        FAIL() << "started twice";
    } catch (const NamedException& e) {
        EXPECT_EQ(e.name(), ExceptionName::internalInconsistency);
        EXPECT_EQ(e.reason(), "Stop Recording before calling -startRecording: again");
    }
    recording->stopRecording();
    EXPECT_NO_THROW(recording->stopRecording());
    EXPECT_FALSE(recording->isRecording());
    recording.reset();

    // A controller destroyed while recording saves on the way out.
    auto running = controller();
    running->startRecording();
    word();
    running.reset();
    EXPECT_EQ(dailyTotals().value("2021-03-01").toList(), counts({{14, 1}}));
}

TEST_P(DailyRecordingTest, EveryApplicationPoolIsNewAndFromTheRunningApplicationsOfTheMoment) {
    auto recording = controller();
    lister->running = {app("writer"), app("browser")};
    const auto first = recording->applicationPool();
    lister->running = {app("writer"), app("terminal")};
    const auto second = recording->applicationPool();
    EXPECT_NE(first, second);
    ASSERT_EQ(first->visibleButUnknownApplications().size(), 1u);
    EXPECT_EQ(first->visibleButUnknownApplications().front()->identifier(), "browser");
    EXPECT_EQ(second->visibleButUnknownApplications().front()->identifier(), "terminal");
    EXPECT_EQ(recording->whitelist(), recording->dailyAppRecording()->whitelist());
}

TEST_P(DailyRecordingTest, AWakeAfterASkippedHourMovesCountingToTheHourOfWaking) {
    auto recording = controller(std::make_unique<PMKAlarmFactory>(time.clock, center));
    time.set(2021, 3, 1, 10, 50);
    recording->startRecording();
    word();
    time.set(2021, 3, 1, 13, 20);
    center->post(PMKWorkspaceDidWakeNotification);
    word();
    recording->stopRecording();
    EXPECT_EQ(dailyTotals().value("2021-03-01").toList(), counts({{10, 1}, {13, 1}}));
}

INSTANTIATE_TEST_SUITE_P(Zones, DailyRecordingTest, recordingZones(), zoneName);

TEST_P(ZoneMoveTest, KeepsEachDaysCountsUnderItsOwnDate) {
    const ZoneMove c = GetParam();
    auto recording = controller();
    time.set(2021, 3, 1, 22, 0);
    recording->startRecording();
    word(300);
    time.set(2021, 3, 1, 23, 59, 30);
    center->post(PMKHourDidPassNotification);
    time.set(2021, 3, 2, c.movedAt.hour(), c.movedAt.minute());
    center->post(PMKHourDidPassNotification);
    word(40);
    center->post(PMKQuicksaveIntervalDidPassNotification);

    ZoneScope::set(c.to);
    center->post(PMKQuicksaveIntervalDidPassNotification);
    QVariantMap expected{{"2021-03-01", counts({{22, 300}})},
                         {"2021-03-02", counts({{c.movedAt.hour(), 40}})}};
    EXPECT_EQ(dailyTotals(), expected);
    EXPECT_EQ(appCounts("2021-03-01", "writer"), counts({{22, 300}}));
    EXPECT_EQ(appCounts("2021-03-02", "writer"), counts({{c.movedAt.hour(), 40}}));

    // The next hour beat follows the new zone's date: a move back onto a stored day continues it.
    time.now = QDateTime(c.beatAt.date(), c.beatAt.time(), QTimeZone(c.to));
    center->post(PMKHourDidPassNotification);
    word();
    recording->stopRecording();
    const QString beatDay = c.beatAt.date().toString(Qt::ISODate);
    QVariantList beatCounts = expected.value(beatDay, counts({})).toList();
    beatCounts[c.beatAt.time().hour()] = beatCounts[c.beatAt.time().hour()].toULongLong() + 1;
    expected[beatDay] = beatCounts;
    EXPECT_EQ(dailyTotals(), expected);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        EXPECT_EQ(appCounts(it.key(), "writer"), it.value().toList()) << it.key().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ZoneMoveTest,
    ::testing::Values(ZoneMove{"WestOverMidnight", "Europe/London", QTime(0, 10), "America/New_York",
                               QDateTime(QDate(2021, 3, 1), QTime(20, 0))},
                      ZoneMove{"WestOnTheSameDate", "Europe/London", QTime(22, 0), "America/New_York",
                               QDateTime(QDate(2021, 3, 2), QTime(18, 0))},
                      ZoneMove{"EastOnTheSameDate", "Europe/London", QTime(0, 10), "Asia/Tokyo",
                               QDateTime(QDate(2021, 3, 2), QTime(10, 0))},
                      ZoneMove{"EastOverMidnight", "Europe/London", QTime(22, 0), "Asia/Tokyo",
                               QDateTime(QDate(2021, 3, 3), QTime(8, 0))},
                      ZoneMove{"WestAcrossTheDateLine", "Pacific/Kiritimati", QTime(0, 10),
                               "Pacific/Honolulu", QDateTime(QDate(2021, 3, 1), QTime(1, 0))},
                      ZoneMove{"EastBetweenHalfHourZones", "America/St_Johns", QTime(22, 0), "Asia/Kolkata",
                               QDateTime(QDate(2021, 3, 3), QTime(8, 0))}),
    [](const ::testing::TestParamInfo<ZoneMove>& move) { return std::string(move.param.what); });

TEST_P(DailyRecordingTest, TheTotalIsSavedFirstAndAnHourBelowTheApplicationsIsRaisedAtStart) {
    // A save cut short after the applications' records: the total of hour 14 lags behind.
    store(PMKRecordFileName::dailyTotals, {{"2021-03-01", counts({{9, 4}, {14, 3}})}});
    store(PMKRecordFileName::appRecords,
          {{"2021-03-01", QVariantList{QVariantMap{{"id", "writer"}, {"counts", counts({{9, 1}, {14, 5}})}},
                                       QVariantMap{{"id", "editor"}, {"counts", counts({{14, 2}})}}}}});
    watch({app("writer"), app("editor")});
    auto recording = controller();
    recording->startRecording();
    EXPECT_EQ(recording->dailyTotalWordCount(), 11u); // 4 at nine, raised to 5 + 2 at two
    word();
    center->post(PMKQuicksaveIntervalDidPassNotification);
    EXPECT_EQ(dailyTotals().value("2021-03-01").toList(), counts({{9, 4}, {14, 8}}));

    const auto services = recording->recorder().activeRecordingServices();
    ASSERT_GE(services.size(), 2u);
    EXPECT_EQ(services[0], std::static_pointer_cast<PMKRecordsWordCounts>(recording->dailyTotalRecording()));
    EXPECT_EQ(services[1], std::static_pointer_cast<PMKRecordsWordCounts>(recording->dailyAppRecording()));
    recording->stopRecording();
}

TEST_P(DailyRecordingTest, AFailedSaveAtStopNamesTheFilesThatWereNotSaved) {
    auto recording = controller();
    recording->startRecording();
    word();
    recording->stopRecording();
    EXPECT_TRUE(recording->unsavedRecordFiles().isEmpty());

    auto failing = controller();
    failing->startRecording();
    word();
    // The data folder is gone and a file stands in its place: nothing can be written.
    ASSERT_TRUE(QDir(folder.path()).removeRecursively());
    QFile blocker(folder.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    failing->stopRecording();
    EXPECT_EQ(failing->unsavedRecordFiles(),
              (QStringList{PMKRecordFileName::dailyTotals, PMKRecordFileName::appRecords}));
    QFile::remove(folder.path());
}

TEST_P(DailyRecordingTest, EverySaveOfTheBeatsAndTheDigestIsFollowedByItsOutcome) {
    QStringList outcomes;
    QVariantMap failure;
    auto recording = controller();
    const auto observe = [&](const QString& name) {
        return center->addObserver(name, recording.get(), [&](const Notification& n) {
            outcomes << n.name;
            if (n.name == PMKRecordFilesDidFailToSaveNotification) {
                failure = n.userInfo;
            }
        });
    };
    const NotificationToken failures = observe(PMKRecordFilesDidFailToSaveNotification);
    const NotificationToken saves = observe(PMKRecordFilesDidSaveNotification);
    recording->startRecording();
    word();
    center->post(PMKQuicksaveIntervalDidPassNotification);
    EXPECT_EQ(outcomes, QStringList{PMKRecordFilesDidSaveNotification});

    // The data folder is set aside and a file stands in its place.
    const QString aside = folder.path() + ".aside";
    ASSERT_TRUE(QDir().rename(folder.path(), aside));
    QFile blocker(folder.path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    word();
    center->post(PMKQuicksaveIntervalDidPassNotification);
    center->post(PMKManualSaveTriggeredNotification);
    EXPECT_EQ(outcomes.mid(1), (QStringList{PMKRecordFilesDidFailToSaveNotification,
                                            PMKRecordFilesDidFailToSaveNotification}));
    EXPECT_EQ(failure.value(PMKRecordFilesSaveKey::files).toStringList(),
              (QStringList{PMKRecordFileName::dailyTotals, PMKRecordFileName::appRecords}));
    const QString reason = failure.value(PMKRecordFilesSaveKey::reason).toString();
    EXPECT_TRUE(reason.startsWith(file(PMKRecordFileName::dailyTotals))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR)))) << reason.toStdString();

    // Put back, the next save writes what was counted meanwhile; an hour beat within the day saves nothing.
    ASSERT_TRUE(QFile::remove(folder.path()));
    ASSERT_TRUE(QDir().rename(aside, folder.path()));
    center->post(PMKQuicksaveIntervalDidPassNotification);
    EXPECT_EQ(outcomes.mid(3), QStringList{PMKRecordFilesDidSaveNotification});
    EXPECT_EQ(dailyTotals().value("2021-03-01").toList(), counts({{14, 2}}));
    time.set(2021, 3, 1, 15, 0);
    center->post(PMKHourDidPassNotification);
    EXPECT_EQ(outcomes.size(), 4);
    recording->stopRecording();
    EXPECT_EQ(outcomes.size(), 4); // the stop says it by what unsavedRecordFiles() answers
}
