#include "Platform/Workspace/X11/DesktopApplicationIndex.h"

#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DesktopApplicationIndexTest : public ::testing::Test {
protected:
    void write(const QString& folder, const QString& name, const QByteArray& contents) {
        ASSERT_TRUE(QDir().mkpath(root.filePath(folder)));
        QFile file(root.filePath(folder + "/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }

    static QByteArray entry(const QByteArray& name, const QByteArray& extra = {}) {
        return "[Desktop Entry]\nType=Application\nName=" + name + "\n" + extra;
    }

    QString idFor(DesktopApplicationIndex& index, const QString& windowClass, const QString& instance) {
        const auto found = index.entryForWindowClass(windowClass, instance);
        return found ? found->id : QStringLiteral("<none>");
    }

    QTemporaryDir root;
};

TEST_F(DesktopApplicationIndexTest, MatchesWindowClassesInOrderOfPreference) {
    write("user/applications", "debian-xterm.desktop", entry("XTerm", "StartupWMClass=XTerm\n"));
    write("user/applications", "debian-uxterm.desktop", entry("UXTerm", "StartupWMClass=UXTerm\n"));
    write("user/applications", "org.example.Notes.desktop", entry("Notes"));
    write("user/applications", "gimp.desktop", entry("GIMP", "StartupWMClass=gimp-2.10\n"));
    write("user/applications", "Hidden.desktop", entry("Gone", "Hidden=true\nStartupWMClass=Gone\n"));
    write("user/applications/sub", "tool.desktop", entry("Tool"));
    DesktopApplicationIndex index({root.filePath("user/applications")});

    struct Case {
        QString windowClass, instance, id;
    };
    for (const Case& c : QList<Case>{
             {"XTerm", "xterm", "debian-xterm"},   // the class before the instance
             {"UXTerm", "xterm", "debian-uxterm"}, // the class decides even when the instance names another
             {"Gimp", "gimp-2.10", "gimp"},        // StartupWMClass against the instance
             {"org.example.notes", "", "org.example.Notes"}, // a file name, ignoring case
             {"Unknown", "unknown", "<none>"},
             {"xterm", "", "debian-xterm"},     // a class that differs in case only (KWin's Xwayland class)
             {"Scratchpad", "xterm", "<none>"}, // the instance is matched exactly: another application
             {"Gone", "gone", "<none>"},        // hidden entries do not count
             {"sub-tool", "", "sub-tool"},      // ids of subfolders join with "-"
         }) {
        EXPECT_EQ(idFor(index, c.windowClass, c.instance), c.id) << c.windowClass.toStdString();
    }
    EXPECT_EQ(index.entryForId("org.example.Notes")->localizedName, "Notes");
    EXPECT_FALSE(index.entryForId("").has_value());
}

TEST_F(DesktopApplicationIndexTest, EarlierFoldersWin) {
    write("user/applications", "editor.desktop", entry("Mine"));
    write("system/applications", "editor.desktop", entry("System's"));
    write("system/applications", "other.desktop", entry("Other"));
    DesktopApplicationIndex index({root.filePath("user/applications"), root.filePath("system/applications")});
    EXPECT_EQ(index.entryForId("editor")->name, "Mine");
    EXPECT_EQ(index.entryForId("other")->name, "Other");
}

TEST_F(DesktopApplicationIndexTest, FindsIconsByPathOrInTheDataFolders) {
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QDir().mkpath(root.filePath("share/icons/hicolor/32x32/apps")));
    ASSERT_TRUE(red.save(root.filePath("share/icons/hicolor/32x32/apps/themed.png")));
    ASSERT_TRUE(QDir().mkpath(root.filePath("share/pixmaps")));
    ASSERT_TRUE(red.save(root.filePath("share/pixmaps/pixmapped.png")));
    ASSERT_TRUE(red.save(root.filePath("absolute.png")));
    const QByteArray dataFolders = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", root.filePath("share").toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_DIRS", dataFolders); });
    DesktopApplicationIndex index({root.filePath("user/applications")});

    DesktopEntry application;
    for (const QString& icon : {root.filePath("absolute.png"), QString("themed"), QString("pixmapped")}) {
        application.icon = icon;
        EXPECT_FALSE(index.iconForEntry(application).isNull()) << icon.toStdString();
    }
    for (const QString& icon : {QString(), QString("missing"), QString("../share/pixmaps/pixmapped"),
                                root.filePath("nothing.png")}) {
        application.icon = icon;
        EXPECT_TRUE(index.iconForEntry(application).isNull()) << icon.toStdString();
    }
}

} // namespace
