#include "Penmark/Shell/Update/UpdateFeedSettings.h"

#include "Penmark/Shell/Update/PMKSharedUpdater.h"
#include "Penmark/Shell/Update/UpdatePreferencesViewController.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/TestApplication.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString releaseFeed = QStringLiteral("https://updates.penmark.test/release.xml");
const QString betaFeed = QStringLiteral("https://updates.penmark.test/beta.xml");

class RecordingUpdater : public Updater {
public:
    QUrl feedURL() const override { return feeds.empty() ? QUrl() : feeds.back(); }
    void setFeedURL(const QUrl& url) override { feeds.push_back(url); }
    std::vector<QUrl> feeds;
};

class UpdateFeedSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        defaults = std::make_shared<UserDefaults>(folder.filePath("Penmark.conf"));
    }

    UpdateFeedSettings settings(const QVariantMap& dictionary) {
        UpdateFeedSettings made(PenmarkSettings(defaults), Infos{dictionary},
                                std::make_unique<PMKChangeUpdateFeed>(updater));
        made.registerDefaults();
        return made;
    }

    QTemporaryDir folder;
    std::shared_ptr<UserDefaults> defaults;
    std::shared_ptr<RecordingUpdater> updater = std::make_shared<RecordingUpdater>();
    LogCapture log;
    const QVariantMap bothFeeds{{"PMKUpdateChannelURLRelease", releaseFeed},
                                {"PMKUpdateChannelURLBeta", betaFeed}};
};

struct StoredCase {
    const char* name;
    std::optional<qint64> stored;
    UpdateChannel channel;
    QString feed;
    const char* logged;
};

class StoredChannelTest : public UpdateFeedSettingsTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredChannelTest, AppliesTheFeedOfTheStoredChannel) {
    if (GetParam().stored) {
        defaults->setInteger(PenmarkSettings::selectedUpdateChannelKey, *GetParam().stored);
    }
    UpdateFeedSettings feedSettings = settings(bothFeeds);
    EXPECT_EQ(feedSettings.selectedChannel(), GetParam().channel);
    feedSettings.applySelectedFeed();
    EXPECT_EQ(updater->feeds, (std::vector<QUrl>{QUrl(GetParam().feed)}));
    const std::string expected = GetParam().logged;
    const std::string logged = log.text();
    EXPECT_EQ(logged.find(expected.empty() ? "Invalid update channel" : expected) != std::string::npos,
              !expected.empty())
        << logged;
    // The stored number is left as it was.
    if (GetParam().stored) {
        EXPECT_EQ(defaults->integerForKey(PenmarkSettings::selectedUpdateChannelKey), *GetParam().stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredChannelTest,
    testing::Values(StoredCase{"never chosen", std::nullopt, UpdateChannel::release, releaseFeed, ""},
                    StoredCase{"release", 0, UpdateChannel::release, releaseFeed, ""},
                    StoredCase{"beta", 1, UpdateChannel::beta, betaFeed, ""},
                    StoredCase{"seven", 7, UpdateChannel::release, releaseFeed, "Invalid update channel #7"},
                    StoredCase{"negative", -1, UpdateChannel::release, releaseFeed,
                               "Invalid update channel #-1"}));

TEST_F(UpdateFeedSettingsTest, SwitchingStoresTheChannelOnlyWithAValidFeed) {
    UpdateFeedSettings feedSettings = settings(bothFeeds);
    feedSettings.changeChannel(UpdateChannel::beta);
    EXPECT_EQ(feedSettings.selectedChannel(), UpdateChannel::beta);
    EXPECT_EQ(updater->feeds, (std::vector<QUrl>{QUrl(betaFeed)}));
    EXPECT_EQ(UserDefaults(defaults->filePath()).integerForKey(PenmarkSettings::selectedUpdateChannelKey), 1);

    QVariantMap brokenBeta = bothFeeds;
    brokenBeta["PMKUpdateChannelURLBeta"] = "not a feed address";
    feedSettings.changeChannel(UpdateChannel::release);
    UpdateFeedSettings broken = settings(brokenBeta);
    broken.changeChannel(UpdateChannel::beta);
    EXPECT_EQ(broken.selectedChannel(), UpdateChannel::release);
    EXPECT_EQ(updater->feeds.back(), QUrl(releaseFeed));
    EXPECT_NE(log.text().find("Missing update feed URL for new channel."), std::string::npos);

    defaults->setInteger(PenmarkSettings::selectedUpdateChannelKey, 1);
    const auto feedsBefore = updater->feeds.size();
    broken.applySelectedFeed();
    EXPECT_EQ(updater->feeds.size(), feedsBefore);
    EXPECT_NE(log.text().find("Missing Update Feed URL."), std::string::npos);
}

TEST_F(UpdateFeedSettingsTest, PaneShowsTheStoredChannelAndSwitchesOnlyToAWorkingFeed) {
    ensureTestApplication();
    defaults->setInteger(PenmarkSettings::selectedUpdateChannelKey, 1);
    UpdatePreferencesViewController pane(std::make_unique<UpdateFeedSettings>(settings(bothFeeds)));
    auto* release = pane.findChild<QRadioButton*>("releaseChannelButton");
    auto* beta = pane.findChild<QRadioButton*>("betaChannelButton");
    ASSERT_NE(release, nullptr);
    ASSERT_NE(beta, nullptr);
    EXPECT_TRUE(beta->isChecked());
    pane.resize(420, 220);
    EXPECT_TRUE(pane.grab().save("update-pane.png"));
    release->click();
    EXPECT_TRUE(release->isChecked());
    EXPECT_EQ(defaults->integerForKey(PenmarkSettings::selectedUpdateChannelKey), 0);
    EXPECT_EQ(updater->feeds.back(), QUrl(releaseFeed));

    QVariantMap brokenBeta = bothFeeds;
    brokenBeta["PMKUpdateChannelURLBeta"] = "not a feed address";
    UpdatePreferencesViewController brokenPane(std::make_unique<UpdateFeedSettings>(settings(brokenBeta)));
    auto* brokenBetaButton = brokenPane.findChild<QRadioButton*>("betaChannelButton");
    brokenBetaButton->click();
    EXPECT_FALSE(brokenBetaButton->isChecked());
    EXPECT_EQ(defaults->integerForKey(PenmarkSettings::selectedUpdateChannelKey), 0);
}

using UpdateFeedSettingsDeathTest = UpdateFeedSettingsTest;

TEST_F(UpdateFeedSettingsDeathTest, AMissingFeedEntryStopsTheProgram) {
    EXPECT_DEATH(settings({{"PMKUpdateChannelURLRelease", releaseFeed}}).feedURL(UpdateChannel::beta),
                 "Missing channel key in Info.plist: PMKUpdateChannelURLBeta");
    EXPECT_DEATH(settings({{"PMKUpdateChannelURLRelease", 3}}).applySelectedFeed(),
                 "Missing channel key in Info.plist: PMKUpdateChannelURLRelease");
}

TEST(SharedUpdaterTest, KeepsOneFeedLoggingUpdaterUntilReplaced) {
    const auto first = PMKSharedUpdater::sharedInstance();
    EXPECT_EQ(PMKSharedUpdater::sharedInstance(), first);
    PMKChangeUpdateFeed feed(first->updater());
    feed.setFeedURL(QUrl(releaseFeed));
    EXPECT_EQ(PMKSharedUpdater::sharedInstance()->updater()->feedURL(), QUrl(releaseFeed));

    auto replacement = std::make_shared<PMKSharedUpdater>(std::make_shared<RecordingUpdater>());
    PMKSharedUpdater::setSharedInstance(replacement);
    EXPECT_EQ(PMKSharedUpdater::sharedInstance(), replacement);
    PMKSharedUpdater::setSharedInstance(nullptr);
}

} // namespace
