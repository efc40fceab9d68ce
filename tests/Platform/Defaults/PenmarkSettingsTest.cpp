#include "Platform/Defaults/PenmarkSettings.h"

#include "tests/Support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PenmarkSettingsTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath(QStringLiteral("Penmark.conf")); }
    PenmarkSettings open() const { return PenmarkSettings(std::make_shared<UserDefaults>(path())); }

    QTemporaryDir folder;
};

TEST_F(PenmarkSettingsTest, AFreshFileAnswersEveryDefault) {
    const PenmarkSettings settings = open();
    EXPECT_TRUE(settings.showTotalInStatusMenu());
    EXPECT_TRUE(settings.askForConfirmationOnAppRemoval());
    EXPECT_FALSE(settings.didAskForLaunchSettings());
    EXPECT_EQ(settings.selectedUpdateChannel(), 0);
    EXPECT_EQ(settings.monitoringTXTExtensions(), (QStringList{"txt", "md", "text", "mmd", "markdown"}));
}

// Each value is the opposite of its default, and survives a new reading of the file.
TEST_F(PenmarkSettingsTest, EveryKindOfValueIsWrittenAtOnceAndReadBack) {
    {
        PenmarkSettings settings = open();
        EXPECT_TRUE(settings.setShowTotalInStatusMenu(false));
        EXPECT_TRUE(settings.setAskForConfirmationOnAppRemoval(false));
        EXPECT_TRUE(settings.setDidAskForLaunchSettings(true));
        EXPECT_TRUE(settings.setSelectedUpdateChannel(1));
        EXPECT_TRUE(settings.setMonitoringTXTExtensions({"org", "a,b"}));
    }
    const PenmarkSettings reopened = open();
    EXPECT_FALSE(reopened.showTotalInStatusMenu());
    EXPECT_FALSE(reopened.askForConfirmationOnAppRemoval());
    EXPECT_TRUE(reopened.didAskForLaunchSettings());
    EXPECT_EQ(reopened.selectedUpdateChannel(), 1);
    EXPECT_EQ(reopened.monitoringTXTExtensions(), (QStringList{"org", "a,b"}));

    // The lists the settings file keeps in a form of their own: one element, and none.
    PenmarkSettings settings = open();
    ASSERT_TRUE(settings.setMonitoringTXTExtensions({"org"}));
    EXPECT_EQ(open().monitoringTXTExtensions(), QStringList{"org"});
    ASSERT_TRUE(settings.setMonitoringTXTExtensions({}));
    EXPECT_EQ(open().monitoringTXTExtensions(), QStringList());
}

TEST_F(PenmarkSettingsTest, AFileThatCannotBeWrittenKeepsTheValueForThisRun) {
    // A file where the settings folder should be: no one can write the settings, not even root.
    QFile blocking(folder.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    PenmarkSettings settings(
        std::make_shared<UserDefaults>(blocking.fileName() + QStringLiteral("/Penmark.conf")));

    EXPECT_FALSE(settings.setShowTotalInStatusMenu(false));
    EXPECT_FALSE(settings.showTotalInStatusMenu());
}

// Settings files written by earlier versions of Penmark, or edited by hand: each line of the file and
// what the settings read from it.
struct StoredCase {
    const char* name;
    const char* line;
    std::function<QVariant(const PenmarkSettings&)> read;
    QVariant expected;
};

class StoredSettingsTest : public PenmarkSettingsTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingsTest, ReadsTheFileAsStored) {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[General]\n") + GetParam().line + '\n');
    file.close();

    EXPECT_EQ(GetParam().read(open()), GetParam().expected) << GetParam().name;
}

const auto showTotal = [](const PenmarkSettings& s) {
    return QVariant(s.showTotalInStatusMenu());
};
const auto asks = [](const PenmarkSettings& s) {
    return QVariant(s.askForConfirmationOnAppRemoval());
};
const auto didAsk = [](const PenmarkSettings& s) {
    return QVariant(s.didAskForLaunchSettings());
};
const auto channel = [](const PenmarkSettings& s) {
    return QVariant(s.selectedUpdateChannel());
};
const auto extensions = [](const PenmarkSettings& s) {
    return QVariant(s.monitoringTXTExtensions());
};

INSTANTIATE_TEST_SUITE_P(
    Files, StoredSettingsTest,
    testing::Values(
        StoredCase{"total off", "Show%20Total%20in%20Status%20Menu=false", showTotal, false},
        StoredCase{"removal without asking", "PMKAskForConfirmationOnAppRemoval=false", asks, false},
        StoredCase{"launch question asked", "PMKDidAskForLaunchSettings-v1.4.0=true", didAsk, true},
        StoredCase{"beta channel", "PMKSelectedUpdateChannel=1", channel, qint64(1)},
        StoredCase{"unknown channel, checked by its reader", "PMKSelectedUpdateChannel=7", channel,
                   qint64(7)},
        StoredCase{"extensions", "MonitoringTXTExtensions=txt, org", extensions, QStringList{"txt", "org"}},
        StoredCase{"one extension", "MonitoringTXTExtensions=org", extensions, QStringList{"org"}},
        StoredCase{"no extension", "MonitoringTXTExtensions=@Invalid()", extensions, QStringList()},
        StoredCase{"edited total", "Show%20Total%20in%20Status%20Menu=perhaps", showTotal, true},
        StoredCase{"edited channel", "PMKSelectedUpdateChannel=beta", channel, qint64(0)},
        StoredCase{"key of another spelling", "Show%20total%20in%20status%20menu=false", showTotal, true}));

} // namespace
