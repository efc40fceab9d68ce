#include "Platform/Workspace/DesktopEntryReader.h"
#include "Platform/Workspace/DesktopIconFile.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "Platform/Workspace/ThemeIcon.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QByteArray writerEntry = "# A comment\n"
                               "[Desktop Entry]\n"
                               "Type=Application\n"
                               "Name=Writer\n"
                               "Name[de]=Schreiber\n"
                               "Name[pt_BR]=Escritor\\sBrasileiro\n"
                               "Exec=rm -rf /tmp/never-run %f\n"
                               "Icon=org.example.Writer\n"
                               "StartupWMClass=writer\n"
                               "NoDisplay=true\n"
                               "\n"
                               "[Desktop Action new-window]\n"
                               "Name=New Window\n"
                               "Icon=other\n";

TEST(DesktopEntryReaderTest, ReadsNameForTheLocaleIconAndWindowClass) {
    const struct {
        const char* locale;
        QString expected;
    } cases[] = {
        {"de_DE", QStringLiteral("Schreiber")},
        {"pt_BR", QStringLiteral("Escritor Brasileiro")},
        {"pt_PT", QStringLiteral("Writer")},
        {"C", QStringLiteral("Writer")},
    };
    for (const auto& c : cases) {
        const auto entry = DesktopEntryReader::parse(writerEntry, "org.example.Writer", QLocale(c.locale));
        ASSERT_TRUE(entry) << c.locale;
        EXPECT_EQ(entry->localizedName, c.expected) << c.locale;
        EXPECT_EQ(entry->name, "Writer");
        EXPECT_EQ(entry->id, "org.example.Writer");
        EXPECT_EQ(entry->icon, "org.example.Writer");
        EXPECT_EQ(entry->startupWMClass, "writer");
        EXPECT_TRUE(entry->noDisplay);
        EXPECT_FALSE(entry->hidden);
    }
}

TEST(DesktopEntryReaderTest, RefusesWhatIsNoApplicationEntry) {
    const QList<std::pair<const char*, QByteArray>> cases = {
        {"no main group", "Type=Application\nName=A\n"},
        {"a link", "[Desktop Entry]\nType=Link\nName=A\nURL=https://example.org\n"},
        {"no type", "[Desktop Entry]\nName=A\n"},
        {"type only in another group", "[Desktop Entry]\nName=A\n[Other]\nType=Application\n"},
        {"binary", QByteArray("\x00\x01\x02\xff", 4)},
    };
    for (const auto& [name, contents] : cases) {
        EXPECT_FALSE(DesktopEntryReader::parse(contents, "a", QLocale::c())) << name;
    }
    EXPECT_FALSE(DesktopEntryReader::parse("[Desktop Entry]\nType=Application\nName=A\n", "", QLocale::c()));
    const auto nameless = DesktopEntryReader::parse("[Desktop Entry]\nType=Application\n", "a", QLocale::c());
    ASSERT_TRUE(nameless);
    EXPECT_TRUE(nameless->localizedName.isEmpty());
}

TEST(DesktopEntryReaderTest, IdsFollowTheApplicationsFolder) {
    EXPECT_EQ(DesktopEntryReader::desktopFileId("/usr/share/applications/org.gnome.TextEditor.desktop"),
              "org.gnome.TextEditor");
    EXPECT_EQ(DesktopEntryReader::desktopFileId("/usr/share/applications/kde4/kate.desktop"), "kde4-kate");
    EXPECT_EQ(DesktopEntryReader::desktopFileId("/home/me/Desktop/writer.desktop"), "writer");
    EXPECT_EQ(DesktopEntryReader::desktopFileId("/home/me/Desktop/.desktop"), "");
    EXPECT_EQ(DesktopEntryReader::desktopFileId("/home/me/Desktop/writer.txt"), "");
    EXPECT_EQ(DesktopEntryReader::desktopFileId("/usr/share/applications"), "");
}

TEST(DesktopEntryReaderTest, ReadsFilesAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("applications"));
    const QString path = dir.filePath("applications/org.example.Writer.desktop");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writerEntry);
    file.close();

    const auto entry = DesktopEntryReader::read(path, QLocale(QLocale::German, QLocale::Germany));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->id, "org.example.Writer");
    EXPECT_EQ(entry->localizedName, "Schreiber");

    EXPECT_FALSE(DesktopEntryReader::read(dir.filePath("applications/missing.desktop")));
    ASSERT_TRUE(QDir(dir.path()).mkpath("applications/folder.desktop"));
    EXPECT_FALSE(DesktopEntryReader::read(dir.filePath("applications/folder.desktop")));
}

TEST(WorkspaceTest, SharedWorkspaceIsEmptyUntilABackendIsInstalled) {
    const auto empty = Workspace::shared();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->frontmostApplication());
    EXPECT_TRUE(empty->runningApplications().isEmpty());

    auto fake = std::make_shared<FakeWorkspace>();
    fake->frontmost = RunningApplication{"Writer", std::nullopt, {}, ActivationPolicy::Regular, 42};
    Workspace::setShared(fake);
    EXPECT_EQ(Workspace::shared(), fake);
    EXPECT_EQ(Workspace::shared()->frontmostApplication()->safeIdentifierFallback(), "Writer");
    Workspace::setShared(nullptr);
    EXPECT_NE(Workspace::shared(), fake);

    RunningApplication withId{
        "Writer", QStringLiteral("org.example.Writer"), {}, ActivationPolicy::Regular, 1};
    EXPECT_EQ(withId.safeIdentifierFallback(), "org.example.Writer");
}

// An icon is taken from the first theme of the chain that has it (the theme, what it inherits, hicolor), and
// only from files an icon can be: a FIFO or a file over the size limit in a theme is passed over unopened.
TEST(ThemeIconTest, FindsTheFirstThemeOfTheChainThatHasTheIconAndOnlyIconFiles) {
    QTemporaryDir folder;
    const auto write = [&folder](const QString& path, const QByteArray& contents) {
        QDir().mkpath(QFileInfo(folder.filePath(path)).path());
        QFile file(folder.filePath(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    };
    write("user/Custom/index.theme", "[Icon Theme]\nInherits=Base\nDirectories=32x32/apps\n"
                                     "[32x32/apps]\nSize=32\n");
    write("system/Base/index.theme", "[Icon Theme]\nDirectories=16x16/apps,32x32/apps,scalable/apps\n"
                                     "[16x16/apps]\nSize=16\nType=Fixed\n[32x32/apps]\nSize=32\n"
                                     "[scalable/apps]\nSize=48\nType=Scalable\n");
    write("user/hicolor/index.theme", "[Icon Theme]\nDirectories=48x48/apps\n[48x48/apps]\nSize=48\n");
    ASSERT_TRUE(QDir().mkpath(folder.filePath("system/Base/16x16/apps")));
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.filePath("system/Base/16x16/apps/org.example.Writer.png")), 0600),
        0);
    write("system/Base/32x32/apps/org.example.Writer.png", "a picture");
    QFile huge(folder.filePath("system/Base/scalable/apps/org.example.Writer.svg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(huge).path()) && huge.open(QIODevice::WriteOnly) &&
                huge.resize(DesktopIconFile::maximumIconFileSize + 1));
    write("user/hicolor/48x48/apps/org.example.Writer.png", "another picture");
    write("user/hicolor/48x48/apps/org.example.Editor.png", "an editor");

    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({folder.filePath("user"), folder.filePath("system")});
    QIcon::setThemeName(QStringLiteral("Custom"));
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    });
    const auto paths = [](const QString& name) {
        QStringList found;
        for (const ThemeIcon::File& file : ThemeIcon::files(name)) {
            found << file.path + u':' + QString::number(file.size);
        }
        return found;
    };
    const QString writer = folder.filePath("system/Base/32x32/apps/org.example.Writer.png:32");
    EXPECT_EQ(paths("org.example.Writer"), QStringList{writer});
    // A name the themes lack goes back to its part before the last dash.
    EXPECT_EQ(paths("org.example.Writer-symbolic"), QStringList{writer});
    EXPECT_EQ(paths("org.example.Editor"),
              QStringList{folder.filePath("user/hicolor/48x48/apps/org.example.Editor.png:48")});
    EXPECT_TRUE(paths("org.example.Missing").isEmpty());
    EXPECT_TRUE(ThemeIcon::fromTheme("org.example.Missing").isNull());
}

} // namespace
