#include "Penmark/Engine/Recording/PMKDailyAppRecording.h"
#include "Penmark/Engine/Recording/PMKDailyTotalRecording.h"
#include "tests/Penmark/Engine/Recording/RecordingFixture.h"
#include "tests/Support/LeftEarlier.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/QtPrinters.h"

#include <QFileInfo>

namespace {

class RecordingServicesTest : public RecordingFixture, public ::testing::WithParamInterface<const char*> {
protected:
    RecordingServicesTest() : RecordingFixture(GetParam()) {}

    void SetUp() override {
        RecordingFixture::SetUp();
        watch({app("writer"), app("mail")});
        time.set(2021, 3, 1, 14, 20);
    }

    // Both services, started now at the current hour.
    void start() {
        total = PMKDailyTotalRecording::dailyTotalRecording(repositories);
        perApplication =
            PMKDailyAppRecording::dailyAppRecording(repositories, center, [this] { return lister; });
        for (PMKRecordingService* service : {static_cast<PMKRecordingService*>(total.get()),
                                             static_cast<PMKRecordingService*>(perApplication.get())}) {
            service->startWithDate(time.now);
            service->recordIntoFragment(PMKDayFragmentIndex(time.now.time().hour()));
        }
    }
    void word(int times = 1) {
        for (int i = 0; i < times; ++i) {
            total->wordCountDidIncrease();
            perApplication->wordCountDidIncrease();
        }
    }
    void saveBoth() {
        total->record();
        perApplication->record();
    }
    void stopBoth() {
        total->stop();
        perApplication->stop();
    }
    quint64 scoreOf(const QString& identifier) const {
        for (const auto& score : perApplication->dailyApplicationScores()) {
            if (score->application()->identifier() == identifier) {
                return score->count();
            }
        }
        return 0;
    }

    const QString today = QStringLiteral("2021-03-01");
    std::shared_ptr<PMKDailyTotalRecording> total;
    std::shared_ptr<PMKDailyAppRecording> perApplication;
};

} // namespace

TEST_P(RecordingServicesTest, WordsRaiseTheTotalAndTheWatchedFrontmostApplicationInTheSameSlot) {
    start();
    lister->frontmost = app("browser"); // not watched
    word();
    EXPECT_EQ(total->dailyTotalWordCount(), 1u);
    EXPECT_TRUE(perApplication->dailyApplicationScores().empty());

    lister->frontmost = app("writer");
    word(2);
    EXPECT_EQ(total->dailyTotalWordCount(), 3u);
    EXPECT_EQ(scoreOf("writer"), 2u);
    saveBoth();
    EXPECT_EQ(dailyTotals().value(today).toList(), counts({{14, 3}}));
    EXPECT_EQ(appCounts(today, "writer"), counts({{14, 2}}));
}

TEST_P(RecordingServicesTest, SavingBeforeAnyWatchedWordWritesOnlyTheTotal) {
    start();
    saveBoth();
    EXPECT_EQ(dailyTotals(), (QVariantMap{{today, counts({})}}));
    EXPECT_FALSE(QFileInfo::exists(file(PMKRecordFileName::appRecords)));
}

TEST_P(RecordingServicesTest, StartingResumesTodaysStoredCounts) {
    store(PMKRecordFileName::dailyTotals, {{today, counts({{9, 60}, {10, 40}})}});
    store(PMKRecordFileName::appRecords,
          {{today, QVariantList{QVariantMap{{"id", "writer"}, {"counts", counts({{9, 7}})}}}}});
    start();
    EXPECT_EQ(total->dailyTotalWordCount(), 100u);
    EXPECT_EQ(scoreOf("writer"), 7u);

    lister->frontmost = app("writer");
    word();
    saveBoth();
    EXPECT_EQ(dailyTotals().value(today).toList(), counts({{9, 60}, {10, 40}, {14, 1}}));
    EXPECT_EQ(appCounts(today, "writer"), counts({{9, 7}, {14, 1}}));
}

TEST_P(RecordingServicesTest, TodaysStoredElementsThatCannotBeRebuiltSurviveSaving) {
    const QVariantMap unknownApplication{{"id", "gone"}, {"counts", counts({{3, 5}})}};
    const QVariantMap shortCounts{{"id", "mail"}, {"counts", QVariantList{1, "x", 3}}};
    store(PMKRecordFileName::appRecords,
          {{today, QVariantList{unknownApplication, shortCounts,
                                QVariantMap{{"id", "writer"}, {"counts", counts({{9, 7}})}}}}});
    start();
    lister->frontmost = app("writer");
    word();
    saveBoth();

    const QVariantList stored = appRecords().value(today).toList();
    EXPECT_EQ(stored.size(), 3);
    EXPECT_TRUE(stored.contains(unknownApplication));
    EXPECT_TRUE(stored.contains(shortCounts));
    EXPECT_EQ(appCounts(today, "writer"), counts({{9, 7}, {14, 1}}));

    EXPECT_TRUE(QDir(folder.path()).entryList({"*.damaged-*"}, QDir::Files).isEmpty());

    // Once such an application counts again today, its words are added to what can be read of its
    // stored counts, and the file as it was is kept in a copy first.
    lister->frontmost = app("mail");
    word();
    perApplication->whitelist()->addApplication(app("gone"));
    lister->frontmost = app("gone");
    word(2);
    saveBoth();
    EXPECT_EQ(appRecords().value(today).toList().size(), 3);
    EXPECT_EQ(appCounts(today, "mail"), counts({{0, 1}, {2, 3}, {14, 1}}));
    EXPECT_EQ(appCounts(today, "gone"), counts({{3, 5}, {14, 2}}));
    EXPECT_EQ(scoreOf("gone"), 7u);
    const QStringList copies = QDir(folder.path()).entryList({"app_records.plist.damaged-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(
        PropertyListFile::read(file(copies.first())).dictionary.value(today).toList().contains(shortCounts));
}

TEST_P(RecordingServicesTest, DayChangeSavesTheOldDayAndStartsTheNewOneFromItsStoredCounts) {
    // The new day already has records: the clock was set back, or the zone moved west over midnight.
    store(PMKRecordFileName::dailyTotals, {{"2021-03-02", counts({{0, 4}})}});
    store(PMKRecordFileName::appRecords,
          {{"2021-03-02", QVariantList{QVariantMap{{"id", "mail"}, {"counts", counts({{0, 2}})}}}}});
    start();
    lister->frontmost = app("writer");
    word(3);

    time.set(2021, 3, 2, 0, 0);
    total->changeRecordingDayTo(time.now);
    perApplication->changeRecordingDayTo(time.now);
    total->recordIntoFragment(PMKDayFragmentIndex(0));
    perApplication->recordIntoFragment(PMKDayFragmentIndex(0));
    EXPECT_EQ(dailyTotals().value(today).toList(), counts({{14, 3}}));
    EXPECT_EQ(appCounts(today, "writer"), counts({{14, 3}}));
    EXPECT_EQ(total->dailyTotalWordCount(), 4u);
    EXPECT_EQ(scoreOf("mail"), 2u);
    EXPECT_EQ(scoreOf("writer"), 0u);

    lister->frontmost = app("mail");
    word();
    saveBoth();
    EXPECT_EQ(dailyTotals().value("2021-03-02").toList(), counts({{0, 5}}));
    EXPECT_EQ(appCounts("2021-03-02", "mail"), counts({{0, 3}}));
    EXPECT_EQ(dailyTotals().value(today).toList(), counts({{14, 3}}));
}

TEST_P(RecordingServicesTest, AFailedSaveOfTheOldDayIsRetriedUntilItSucceeds) {
    auto totalStore = std::make_shared<FlakyStore>();
    auto appStore = std::make_shared<FlakyStore>();
    start();
    total->setRepository(PMKDailyTotalRecordRepository::repositoryWithDataStore(totalStore));
    perApplication->setAppRecordRepository(PMKDailyAppRecordRepository::repositoryWithDataStore(
        appStore, repositories->dailyAppRecordRepository()->recordFactory()));
    lister->frontmost = app("writer");
    word(2);

    totalStore->failing = appStore->failing = true;
    time.set(2021, 3, 2, 0, 0);
    total->changeRecordingDayTo(time.now);
    perApplication->changeRecordingDayTo(time.now);
    EXPECT_EQ(total->pendingRecords().count(), 1);
    EXPECT_EQ(perApplication->pendingRecords().count(), 1);
    word();
    saveBoth(); // still failing
    EXPECT_EQ(total->pendingRecords().count(), 1);

    totalStore->failing = appStore->failing = false;
    saveBoth();
    EXPECT_TRUE(total->pendingRecords().isEmpty());
    EXPECT_TRUE(perApplication->pendingRecords().isEmpty());
    EXPECT_EQ(totalStore->all().value(today).toList(), counts({{14, 2}}));
    EXPECT_EQ(totalStore->all().value("2021-03-02").toList(), counts({{0, 1}}));
    EXPECT_EQ(appStore->all().value(today).toList().size(), 1);
    EXPECT_EQ(appStore->all().value("2021-03-02").toList().size(), 1);
}

TEST_P(RecordingServicesTest, GoingBackToADayWhoseSaveIsPendingContinuesFromItsCounts) {
    auto totalStore = std::make_shared<FlakyStore>();
    start();
    total->setRepository(PMKDailyTotalRecordRepository::repositoryWithDataStore(totalStore));
    word(2);
    totalStore->failing = true;
    const QDateTime firstDay = time.now;
    time.set(2021, 3, 2, 0, 0);
    total->changeRecordingDayTo(time.now);
    total->changeRecordingDayTo(firstDay); // the clock went back
    EXPECT_EQ(total->dailyTotalWordCount(), 2u);
    totalStore->failing = false;
    total->record();
    EXPECT_EQ(totalStore->all().value(today).toList(), counts({{0, 0}, {14, 2}}));
}

TEST_P(RecordingServicesTest, RemovingAWatchedApplicationRemovesItEverywhere) {
    store(PMKRecordFileName::appRecords,
          {{"2021-02-28", QVariantList{QVariantMap{{"id", "writer"}, {"counts", counts({})}},
                                       QVariantMap{{"id", "mail"}, {"counts", counts({})}}}}});
    start();
    lister->frontmost = app("writer");
    word();
    perApplication->whitelist()->addApplication(app("notes")); // writes every watched application and icon
    const QVariantMap applications = contents(PMKRecordFileName::applications);
    EXPECT_TRUE(applications.contains("notes"));
    EXPECT_TRUE(applications.contains("writer"));
    EXPECT_TRUE(applications.contains("mail"));

    perApplication->whitelist()->removeApplication(PMKApplicationId("writer"));
    EXPECT_EQ(scoreOf("writer"), 0u);
    EXPECT_TRUE(perApplication->dailyApplicationScores().empty());
    EXPECT_FALSE(contents(PMKRecordFileName::applications).contains("writer"));
    EXPECT_EQ(appRecords().value("2021-02-28").toList().size(), 1);
    EXPECT_TRUE(appCounts("2021-02-28", "writer").isEmpty());
}

TEST_P(RecordingServicesTest, WordsBeforeAndAfterARestartAddUpInTheFiles) {
    start();
    lister->frontmost = app("writer");
    word(3);
    stopBoth();

    time.set(2021, 3, 1, 15, 5);
    start();
    word(2);
    saveBoth();
    EXPECT_EQ(dailyTotals().value(today).toList(), counts({{14, 3}, {15, 2}}));
    EXPECT_EQ(appCounts(today, "writer"), counts({{14, 3}, {15, 2}}));
}

TEST_P(RecordingServicesTest, AStoppedTotalServiceNeitherCountsNorSaves) {
    start();
    word();
    stopBoth();
    word();
    EXPECT_EQ(total->dailyTotalWordCount(), 0u);
    store(PMKRecordFileName::dailyTotals, {{today, counts({{1, 1}})}});
    total->record();
    EXPECT_EQ(dailyTotals().value(today).toList(), counts({{1, 1}}));
    // The per-application service stopped listening to the watch list.
    perApplication->whitelist()->addApplication(app("notes"));
    EXPECT_FALSE(contents(PMKRecordFileName::applications).contains("notes"));
}

TEST_P(RecordingServicesTest, TodaysEntryThatCannotBeReadIsKeptAsideBeforeTheFirstSave) {
    QVariantList fiveSlots(5, QVariant::fromValue<quint64>(7));
    QVariantList hundredSlots(100, QVariant::fromValue<quint64>(7));
    QVariantList negative = counts({{9, 7}});
    negative[3] = QVariant::fromValue<qint64>(-5);
    QVariantList fraction = counts({{9, 7}});
    fraction[3] = 1.5;
    QVariantList allSevens = counts({});
    allSevens.fill(QVariant::fromValue<quint64>(7));
    allSevens[14] = QVariant::fromValue<quint64>(8);
    struct DamagedDay {
        const char* what;
        QVariant value;
        // The writer's counts after one more word at 14:00: what could be read of them is kept.
        QVariantList writerAfterAWord;
    };
    const DamagedDay damagedDays[] = {
        {"a negative count", negative, counts({{9, 7}, {14, 1}})},
        {"a fraction", fraction, counts({{9, 7}, {14, 1}})},
        {"a string", QStringLiteral("12"), counts({{14, 1}})},
        {"five slots", fiveSlots, counts({{0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}, {14, 1}})},
        {"a hundred slots", hundredSlots, allSevens},
        {"a dictionary", QVariantMap{{"a", 1}}, counts({{14, 1}})},
    };
    for (const auto& [what, value, writerAfterAWord] : damagedDays) {
        SCOPED_TRACE(what);
        for (const QString& name : QDir(folder.path()).entryList({"*.damaged-*"}, QDir::Files)) {
            QFile::remove(file(name));
        }
        store(PMKRecordFileName::dailyTotals, {{"2021-02-28", counts({{1, 1}})}});
        store(PMKRecordFileName::dailyTotals, {{today, value}});
        store(PMKRecordFileName::appRecords,
              {{today, QVariantList{QVariantMap{{"id", "writer"}, {"counts", value}},
                                    QVariantMap{{"id", "mail"}, {"counts", counts({{9, 2}})}}}}});
        start();
        lister->frontmost = app("writer");
        word();
        saveBoth();

        const QStringList totalCopies =
            QDir(folder.path()).entryList({"word_count_stats.plist.damaged-*"}, QDir::Files);
        ASSERT_EQ(totalCopies.size(), 1);
        EXPECT_EQ(PropertyListFile::read(file(totalCopies.first())).dictionary.value(today), value);
        EXPECT_EQ(dailyTotals().value(today).toList(), counts({{14, 1}}));
        EXPECT_EQ(dailyTotals().value("2021-02-28").toList(), counts({{1, 1}}));

        const QStringList appCopies =
            QDir(folder.path()).entryList({"app_records.plist.damaged-*"}, QDir::Files);
        ASSERT_EQ(appCopies.size(), 1);
        EXPECT_EQ(PropertyListFile::read(file(appCopies.first()))
                      .dictionary.value(today)
                      .toList()
                      .first()
                      .toMap()
                      .value("counts"),
                  value);
        EXPECT_EQ(appCounts(today, "writer"), writerAfterAWord);
        EXPECT_EQ(appCounts(today, "mail"), counts({{9, 2}}));
        stopBoth();
    }

    // A day that is no list at all is written back untouched while nothing replaces it, and kept aside
    // before the first save that does.
    for (const QString& name : QDir(folder.path()).entryList({"*.damaged-*"}, QDir::Files)) {
        QFile::remove(file(name));
    }
    const QVariantMap noList{{"writer", 5}};
    store(PMKRecordFileName::appRecords, {{today, noList}});
    start();
    stopBoth();
    EXPECT_EQ(appRecords().value(today), noList);
    EXPECT_TRUE(QDir(folder.path()).entryList({"app_records.plist.damaged-*"}, QDir::Files).isEmpty());
    start();
    word();
    saveBoth();
    EXPECT_EQ(appCounts(today, "writer"), counts({{14, 1}}));
    const QStringList copies = QDir(folder.path()).entryList({"app_records.plist.damaged-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(PropertyListFile::read(file(copies.first())).dictionary.value(today), noList);
    stopBoth();
    // Read again, the day is sound: no further copy.
    start();
    word();
    stopBoth();
    EXPECT_EQ(QDir(folder.path()).entryList({"*.damaged-*"}, QDir::Files).size(), 1);
}

TEST_P(RecordingServicesTest,
       ADamagedApplicationsFileIsMovedAsideAndSaidAtEveryStartWhileTheWatchListIsEmpty) {
    QFile damaged(file(PMKRecordFileName::applications));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<plist><dict><key>writer</key>"); // cut short
    damaged.close();
    ASSERT_TRUE(leftEarlier(file(PMKRecordFileName::applications)));
    {
        LogCapture log;
        start();
        EXPECT_EQ(perApplication->whitelist()->applications()->count(), 0u);
        EXPECT_NE(log.text().find("could not be read"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find("the watch list is empty"), std::string::npos) << log.text();
        stopBoth();
    }
    const QStringList copies = QDir(folder.path()).entryList({"applications.plist.damaged-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(file(PMKRecordFileName::applications)));
    {
        LogCapture log;
        start();
        EXPECT_NE(log.text().find("the watch list is empty"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(copies.first().toStdString()), std::string::npos) << log.text();
        stopBoth();
    }
    // Once the user watches an application again, the start is quiet.
    watch({app("writer")});
    LogCapture log;
    start();
    EXPECT_EQ(log.text().find("the watch list is empty"), std::string::npos) << log.text();
    stopBoth();
}

INSTANTIATE_TEST_SUITE_P(Zones, RecordingServicesTest, recordingZones(), zoneName);
