#include "Monitoring/URL/LocalURL.h"

#include "MonitoringTestSupport.h"

using namespace Monitoring;
using MonitoringTest::Folder;

TEST(LocalURLTest, DerivesNameExtensionAndParentFromThePath) {
    Folder folder;
    const QString draft = folder.makeFile(QStringLiteral("Notes/Draft.TXT"));
    const LocalURL url(draft);
    EXPECT_EQ(url.path(), draft);
    EXPECT_EQ(url.fileName(), QStringLiteral("Draft.TXT"));
    EXPECT_EQ(url.pathExtension(), QStringLiteral("TXT"));
    EXPECT_EQ(url.parentPath(), folder.path(QStringLiteral("Notes")));
    EXPECT_EQ(url.filePathURL(), QUrl::fromLocalFile(draft));
    EXPECT_EQ(url.debugDescription(), QUrl::fromLocalFile(draft).toString());

    for (const auto& [name, extension] :
         std::vector<std::pair<QString, QString>>{{QStringLiteral("README"), QString()},
                                                  {QStringLiteral(".profile"), QString()},
                                                  {QStringLiteral("archive.tar.gz"), QStringLiteral("gz")}}) {
        EXPECT_EQ(LocalURL(folder.makeFile(name)).pathExtension(), extension) << name.toStdString();
    }
}

TEST(LocalURLTest, AFileInTheRootFolderHasTheEmptyParentPath) {
    // Any entry of the root folder will do; /tmp exists on every build machine.
    EXPECT_EQ(LocalURL(QStringLiteral("/tmp")).parentPath(), QString());
}

TEST(LocalURLTest, AnswersNothingOnceTheFileIsGone) {
    Folder folder;
    const QString path = folder.makeFile(QStringLiteral("gone.txt"));
    const LocalURL url(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(url.path());
    EXPECT_FALSE(url.fileName());
    EXPECT_FALSE(url.pathExtension());
    EXPECT_FALSE(url.parentPath());
    EXPECT_FALSE(url.safeFilePathURL());
    EXPECT_EQ(url.debugDescription(), QStringLiteral("(not a file path)"));
    EXPECT_EQ(fileExistsAtURL(url), (FileExistence{false, false}));
    EXPECT_EQ(url.recordedPath(), path);
    EXPECT_FALSE(LocalURL::fromPath(path));
}

TEST(LocalURLTest, TellsFoldersFromFilesAndComparesByIdentity) {
    Folder folder;
    const QString sub = folder.makeFolder(QStringLiteral("sub"));
    EXPECT_EQ(fileExistsAtURL(LocalURL(sub)), (FileExistence{true, true}));
    const QString file = folder.makeFile(QStringLiteral("a.txt"));
    EXPECT_EQ(fileExistsAtURL(LocalURL(file)), (FileExistence{true, false}));
    EXPECT_EQ(LocalURL(file), LocalURL(QUrl::fromLocalFile(file)));
    EXPECT_EQ(LocalURL(file), LocalURL(folder.root() + QStringLiteral("/./a.txt")));
    EXPECT_FALSE(LocalURL(file) == LocalURL(sub));
}

TEST(LocalURLDeathTest, NonFileURLsAndMissingFilesStopTheProgram) {
    Folder folder;
    const QString path = folder.makeFile(QStringLiteral("soon-gone.txt"));
    const LocalURL url(path);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_DEATH((void)LocalURL{QUrl(QStringLiteral("https://example.org/a.txt"))}, "needs a file URL");
    EXPECT_DEATH((void)LocalURL{path}, "could not make a file reference");
    EXPECT_DEATH(url.filePathURL(), "can no longer be located");
}
