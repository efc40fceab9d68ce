#include "Penmark/Engine/Recording/PMKStartDailyRecording.h"
#include "Penmark/Shell/SaveFailure/PMKSaveFailureNotifier.h"
#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class FakeDesktopNotifier final : public DesktopNotifier {
public:
    void show(const Message& message, Done done) override {
        shown.push_back(message);
        if (done) {
            done(error);
        }
    }
    std::vector<Message> shown;
    QString error;
};

const QString folder = QStringLiteral("/home/ann/.local/share/Penmark");
const QString reason = QStringLiteral(
    "/home/ann/.local/share/Penmark/word_count_stats.plist: cannot create a temporary file: Not a directory");

class SaveFailureNotifierFixture : public ::testing::Test {
protected:
    SaveFailureNotifierFixture() {
        auto owned = std::make_unique<FakeDesktopNotifier>();
        fake = owned.get();
        notifier = std::make_unique<PMKSaveFailureNotifier>(*center, std::move(owned), folder);
    }

    void failed() {
        center->post(PMKRecordFilesDidFailToSaveNotification, nullptr,
                     {{PMKRecordFilesSaveKey::files,
                       QStringList{PMKRecordFileName::dailyTotals, PMKRecordFileName::appRecords}},
                      {PMKRecordFilesSaveKey::reason, reason}});
    }
    void saved() { center->post(PMKRecordFilesDidSaveNotification); }

    // What was shown, one word each: "alert" or "recovered".
    QStringList shown() const {
        QStringList kinds;
        for (const auto& message : fake->shown) {
            kinds << (message.critical ? "alert" : "recovered");
        }
        return kinds;
    }

    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    FakeDesktopNotifier* fake = nullptr;
    std::unique_ptr<PMKSaveFailureNotifier> notifier;
};

struct Saves {
    const char* name;
    QString outcomes; // one letter per save: o for a save that wrote everything, f for a failed one
    QStringList shown;
};

void PrintTo(const Saves& saves, std::ostream* os) {
    *os << saves.name;
}

class SaveFailureTransitionsTest : public SaveFailureNotifierFixture,
                                   public ::testing::WithParamInterface<Saves> {};

} // namespace

TEST_P(SaveFailureTransitionsTest, OneMessageAtEachChangeAndNoneForASaveThatChangesNothing) {
    for (const QChar outcome : GetParam().outcomes) {
        outcome == u'f' ? failed() : saved();
    }
    EXPECT_EQ(shown(), GetParam().shown);
    EXPECT_EQ(notifier->isFailing(), GetParam().outcomes.endsWith(u'f'));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveFailureTransitionsTest,
    ::testing::Values(Saves{"SavesThatWork", "oo", {}}, Saves{"OneFailure", "f", {"alert"}},
                      Saves{"FailuresInARow", "fff", {"alert"}},
                      Saves{"FailureThenRecovery", "fo", {"alert", "recovered"}},
                      Saves{"RecoveryIsToldOnce", "foo", {"alert", "recovered"}},
                      Saves{"AFailureAfterARecoveryIsToldAgain", "fof", {"alert", "recovered", "alert"}},
                      Saves{"FailingAgainAndAgain", "fffoffo", {"alert", "recovered", "alert", "recovered"}}),
    [](const ::testing::TestParamInfo<Saves>& saves) { return std::string(saves.param.name); });

TEST_F(SaveFailureNotifierFixture, TheMessagesNameTheFilesTheFolderAndTheReason) {
    failed();
    saved();
    ASSERT_EQ(fake->shown.size(), 2u);
    const auto& alert = fake->shown[0];
    EXPECT_EQ(alert.summary, "Penmark cannot save your word counts");
    for (const QString& part : {PMKRecordFileName::dailyTotals, PMKRecordFileName::appRecords, folder,
                                QStringLiteral("cannot create a temporary file: Not a directory")}) {
        EXPECT_TRUE(alert.body.contains(part)) << part.toStdString() << " in " << alert.body.toStdString();
    }
    // The path is named once: the folder, then the files' names.
    EXPECT_EQ(alert.body.count(folder), 1) << alert.body.toStdString();
    EXPECT_EQ(alert.body.count(PMKRecordFileName::dailyTotals), 1) << alert.body.toStdString();
    EXPECT_TRUE(fake->shown[1].summary.contains("saved again"));
    EXPECT_TRUE(fake->shown[1].body.contains(folder));
}

TEST(SaveFailureMessage, AReasonOfTheJournalOrWithoutAPathIsKeptWhole) {
    const auto body = [](const QString& why) {
        return PMKSaveFailureNotifier::failureMessage({PMKRecordFileName::dailyTotals}, folder, why).body;
    };
    EXPECT_TRUE(body(folder + "/word_count_stats.plist.journal: Permission denied")
                    .contains("could not be written: Permission denied."));
    EXPECT_TRUE(body("the data folder is not available").contains(": the data folder is not available."));
    EXPECT_TRUE(body({}).contains(": the reason is not known."));
}

TEST_F(SaveFailureNotifierFixture, WithoutANotificationServiceTheLogSaysSoOnce) {
    LogCapture log;
    fake->error = QStringLiteral("The name org.freedesktop.Notifications was not provided");
    failed();
    saved();
    failed();
    EXPECT_EQ(shown(), (QStringList{"alert", "recovered", "alert"}));
    const std::string text = log.text();
    const std::string said = "the desktop shows no message about saving the word counts";
    ASSERT_NE(text.find(said), std::string::npos) << text;
    EXPECT_EQ(text.find(said, text.find(said) + 1), std::string::npos) << text;
    EXPECT_NE(text.find("was not provided"), std::string::npos) << text;
}
