#include "Platform/Workspace/DesktopEntryReader.h"
#include "Platform/Workspace/FakeWorkspace.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

} // namespace
