#include "Platform/Defaults/UserDefaults.h"

#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path() const { return folder.filePath(QStringLiteral("nested/Penmark.conf")); }
};

} // namespace

TEST_F(UserDefaultsTest, UnsetKeysAnswerRegisteredDefaultsElseEmptyValues) {
    UserDefaults defaults(path());
    defaults.registerDefaults({{"Show Total in Status Menu", true},
                               {"Count", 3},
                               {"Name", "stable"},
                               {"MonitoringTXTExtensions", QStringList{"txt", "md"}}});
    EXPECT_TRUE(defaults.boolForKey("Show Total in Status Menu"));
    EXPECT_EQ(defaults.integerForKey("Count"), 3);
    EXPECT_EQ(defaults.stringForKey("Name"), "stable");
    EXPECT_EQ(defaults.stringArrayForKey("MonitoringTXTExtensions"), (QStringList{"txt", "md"}));

    EXPECT_FALSE(defaults.boolForKey("Unknown"));
    EXPECT_EQ(defaults.integerForKey("Unknown"), 0);
    EXPECT_EQ(defaults.stringForKey("Unknown"), "");
    EXPECT_TRUE(defaults.stringArrayForKey("Unknown").isEmpty());
    EXPECT_FALSE(defaults.objectForKey("Unknown").isValid());
}

TEST_F(UserDefaultsTest, StoredValuesOverrideDefaultsAndSurviveAReopen) {
    {
        UserDefaults defaults(path());
        defaults.registerDefaults(
            {{"Show Total in Status Menu", true}, {"MonitoringTXTExtensions", QStringList{"txt"}}});
        defaults.setBool("Show Total in Status Menu", false);
        defaults.setInteger("Count", -7);
        defaults.setString("PMKSelectedUpdateChannel", "beta");
        defaults.setStringArray("One", {"md"});
        defaults.setStringArray("Two", {"a,b", "c"});
        defaults.setStringArray("MonitoringTXTExtensions", {});
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults reopened(path());
    reopened.registerDefaults(
        {{"Show Total in Status Menu", true}, {"MonitoringTXTExtensions", QStringList{"txt"}}});
    EXPECT_FALSE(reopened.boolForKey("Show Total in Status Menu"));
    EXPECT_EQ(reopened.integerForKey("Count"), -7);
    EXPECT_EQ(reopened.stringForKey("PMKSelectedUpdateChannel"), "beta");
    EXPECT_EQ(reopened.stringArrayForKey("One"), (QStringList{"md"}));
    EXPECT_EQ(reopened.stringArrayForKey("Two"), (QStringList{"a,b", "c"}));
    EXPECT_EQ(reopened.stringArrayForKey("MonitoringTXTExtensions"), QStringList());

    reopened.removeObjectForKey("Show Total in Status Menu");
    EXPECT_TRUE(reopened.boolForKey("Show Total in Status Menu"));
}

TEST_F(UserDefaultsTest, HandEditedValuesOfTheWrongKindFallBackToTheDefault) {
    QDir().mkpath(QFileInfo(path()).path());
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nflag=perhaps\ncount=many\n");
    file.close();

    UserDefaults defaults(path());
    defaults.registerDefaults({{"flag", true}, {"count", 4}});
    EXPECT_TRUE(defaults.boolForKey("flag"));
    EXPECT_EQ(defaults.integerForKey("count"), 4);
}

TEST_F(UserDefaultsTest, FileAndFolderArePrivateToTheUser) {
    UserDefaults defaults(path());
    defaults.setBool("x", true);
    ASSERT_TRUE(defaults.synchronize());
    const auto groupAndOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(path()) & groupAndOthers);
    EXPECT_FALSE(QFile::permissions(QFileInfo(path()).path()) & groupAndOthers);
    EXPECT_TRUE(QFile::permissions(path()) & QFile::WriteOwner);
}

TEST_F(UserDefaultsTest, AFileAndFolderFoundReadableByOthersAreNarrowedAndStaySoAfterAWrite) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path()).path()));
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nkept=1\n");
    }
    const auto wide = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(path(), wide));
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(path()).path(),
                                      wide | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));

    UserDefaults defaults(path());
    defaults.setBool("x", true);
    ASSERT_TRUE(defaults.synchronize());

    EXPECT_EQ(QFile::permissions(path()),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(int(QFile::permissions(QFileInfo(path()).path()) & 0x0777), 0x0700);
    EXPECT_TRUE(defaults.boolForKey("kept"));
}

TEST_F(UserDefaultsTest, StandardFileLivesInTheConfigFolder) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    EXPECT_EQ(UserDefaults::standardFilePath(), folder.path() + "/Penmark/Penmark.conf");
    qputenv("XDG_CONFIG_HOME", saved);
}
