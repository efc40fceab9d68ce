#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"
#include "Penmark/Shell/DigestViews/PMKAppCountsModel.h"
#include "Penmark/Shell/DigestViews/PMKAppScoresTableView.h"
#include "Penmark/Shell/DigestViews/PMKApplicationChooser.h"
#include "Penmark/Shell/DigestViews/PMKApplicationScoresViewController.h"
#include "Penmark/Shell/DigestViews/PMKApplicationScoresViewControllerDelegate.h"
#include "Penmark/Shell/DigestViews/PMKTotalsViewController.h"
#include "Platform/Workspace/DesktopEntryReader.h"
#include "Platform/Workspace/DesktopIconFile.h"
#include "tests/Penmark/Shell/ShellTestApplication.h"
#include "tests/Penmark/Shell/ShellTestSupport.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using ShellTestSupport::application;

class DigestViewsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ShellTestSupport::ensureApplication(); }
};

std::shared_ptr<PMKAppCount> row(const QString& name, quint64 count) {
    return PMKAppCount::appCountWithAppData(PMKAppData(name, name.toLower(), IconImage()), count);
}

QStringList names(const PMKAppCountsModel& model) {
    QStringList result;
    for (int i = 0; i < model.rowCount(); ++i) {
        result << model.index(i, 0).data().toString();
    }
    return result;
}

class ListDelegate : public PMKApplicationScoresViewControllerDelegate {
public:
    void applicationScoresViewControllerWillDisplayAvailableApps(
        PMKApplicationScoresViewController& list) override {
        list.displayAvailableApplications(available);
    }
    void applicationScoresViewControllerDidSelectApplication(PMKApplicationScoresViewController&,
                                                             const PMKAppData& appData) override {
        selected << appData.identifier();
    }
    void applicationScoresViewControllerDidSelectAppsAtURLs(PMKApplicationScoresViewController&,
                                                            const QStringList& paths) override {
        chosenFiles = paths;
    }
    void
    applicationScoresViewControllerDidRemoveApplicationWithIdentifier(PMKApplicationScoresViewController&,
                                                                      const QString& identifier) override {
        removed << identifier;
    }
    bool applicationScoresViewControllerMayRemoveAppWithData(PMKApplicationScoresViewController&,
                                                             const PMKAppData& appData) override {
        asked << appData.identifier();
        return allowRemoval;
    }
    std::vector<PMKAppData> available;
    QStringList selected, chosenFiles, removed, asked;
    bool allowRemoval = true;
};

TEST_F(DigestViewsTest, RowsAreSortedByWordsThenByNameRegardlessOfCase) {
    PMKAppCountsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setAppCounts({row("zebra", 0), row("Writer", 12), row("alpha", 0), row("Notes", 40)});
    EXPECT_EQ(names(model), QStringList({"Notes", "Writer", "alpha", "zebra"}));
    EXPECT_EQ(model.index(1, PMKAppCountsModel::CountColumn).data().toString(), QLocale().toString(12));
    model.addAppCount(row("Beta", 0));
    model.removeAppCount(model.appCountAt(0));
    EXPECT_EQ(names(model), QStringList({"Writer", "alpha", "Beta", "zebra"}));
}

TEST_F(DigestViewsTest, AnEmptyListShowsTheNoticeUntilAnApplicationIsAdded) {
    ListDelegate delegate;
    delegate.available = {PMKAppData("Zed", "zed", {}), PMKAppData("editor", "editor", {})};
    PMKApplicationScoresViewController list(nullptr);
    list.setDelegate(&delegate);
    list.displayAppCounts({});
    EXPECT_TRUE(list.instructionView()->isVisibleTo(&list));
    EXPECT_FALSE(list.appScoresTableView()->isVisibleTo(&list));

    list.addAppScoreButton()->click();
    auto* menu = list.availableAppsMenu();
    const auto items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), "Select App…");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), "editor");
    EXPECT_EQ(menu->applicationIndexOfItem(items[3]), 1);
    EXPECT_EQ(menu->applicationIndexOfItem(items[0]), -1);
    menu->hide();

    items[3]->trigger();
    EXPECT_EQ(delegate.selected, QStringList{"zed"});
    EXPECT_FALSE(list.instructionView()->isVisibleTo(&list));
    EXPECT_EQ(names(*list.appCountsModel()), QStringList{"Zed"});
    EXPECT_EQ(list.availableApps().size(), 1u);
}

TEST_F(DigestViewsTest, RemovalHappensOnlyAfterTheDelegateAllowsIt) {
    ListDelegate delegate;
    PMKApplicationScoresViewController list(nullptr);
    list.setDelegate(&delegate);
    list.resize(300, 300);
    list.show();
    list.displayAppCounts({row("Writer", 12), row("Notes", 3)});
    auto* table = list.appScoresTableView();

    // Delete with no selected row: nothing asked, nothing removed.
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_TRUE(delegate.asked.isEmpty());

    table->selectRow(0);
    delegate.allowRemoval = false;
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(delegate.asked, QStringList{"writer"});
    EXPECT_TRUE(delegate.removed.isEmpty());
    EXPECT_EQ(list.appCountsModel()->rowCount(), 2);

    delegate.allowRemoval = true;
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(delegate.removed, QStringList{"writer"});
    EXPECT_EQ(names(*list.appCountsModel()), QStringList{"Notes"});

    // The context menu's removal item works only on a row.
    list.showRowMenuAt(QPoint(5, 250), false);
    auto* remove = list.rowMenu()->findChild<QAction*>("removeAppItem");
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->isEnabled());
    list.showRowMenuAt(table->visualRect(list.appCountsModel()->index(0, 0)).center(), false);
    EXPECT_TRUE(remove->isEnabled());
    remove->trigger();
    EXPECT_EQ(delegate.removed, QStringList({"writer", "notes"}));
}

TEST_F(DigestViewsTest, ChosenDesktopFilesGoToTheDelegate) {
    ListDelegate delegate;
    QSet<QString> watchedWhenAsked;
    PMKApplicationScoresViewController list([&](QWidget*, const QSet<QString>& watched) {
        watchedWhenAsked = watched;
        return QStringList{"/tmp/a.desktop"};
    });
    list.setDelegate(&delegate);
    list.displayAppCounts({});
    list.addAppScoreButton()->click();
    list.availableAppsMenu()->hide();
    list.availableAppsMenu()->findChild<QAction*>("selectAppItem")->trigger();
    EXPECT_EQ(delegate.chosenFiles, QStringList{"/tmp/a.desktop"});
    EXPECT_FALSE(list.instructionView()->isVisibleTo(&list));
    EXPECT_TRUE(watchedWhenAsked.isEmpty());
    // The chooser is given the applications listed at the moment it is asked for.
    list.displayAppCounts({row("Writer", 12), row("Notes", 3)});
    list.availableAppsMenu()->findChild<QAction*>("selectAppItem")->trigger();
    EXPECT_EQ(watchedWhenAsked, (QSet<QString>{"writer", "notes"}));
}

TEST_F(DigestViewsTest, TheTotalReadsInWordsAndTheChartHidesForADayWithoutApplications) {
    PMKTotalsViewController totals;
    totals.displayDayCountData(PMKDayCountDataBuilder().build());
    EXPECT_EQ(totals.appTotalCountLabel()->text(), "0 words");
    EXPECT_FALSE(totals.plotView()->isVisibleTo(&totals));

    PMKDayCountDataBuilder builder;
    const auto scores = std::vector{ShellTestSupport::score(application("writer"), {{4, 1}})};
    builder.setAppCountsToApplicationScores(scores);
    builder.setDayFragmentsToApplicationScores(scores);
    totals.displayDayCountData(builder.build());
    EXPECT_EQ(totals.appTotalCountLabel()->text(), "1 word");
    EXPECT_TRUE(totals.plotView()->isVisibleTo(&totals));
}

// Desktop files in a data folder of the XDG data folders, for the application chooser.
class ApplicationFolder {
public:
    ApplicationFolder() {
        QDir(folder.path()).mkpath("applications");
        previous = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", folder.path().toUtf8());
    }
    ~ApplicationFolder() { qputenv("XDG_DATA_DIRS", previous); }
    QString write(const QString& name, const QByteArray& contents) {
        const QString path = folder.filePath("applications/" + name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    QTemporaryDir folder;
    QByteArray previous;
};

TEST_F(DigestViewsTest, TheApplicationChooserShowsApplicationsByNameAndRefusesOtherFiles) {
    ApplicationFolder applications;
    const QString editor = applications.write(
        "org.example.TextEditor.desktop",
        "[Desktop Entry]\nType=Application\nName=Text Editor\nIcon=accessories-text-editor\nExec=edit\n");
    applications.write("zzz-notes.desktop", "[Desktop Entry]\nType=Application\nName=Notes\nExec=notes\n");
    applications.write("hidden.desktop",
                       "[Desktop Entry]\nType=Application\nName=Helper\nNoDisplay=true\nExec=helper\n");
    const QString link =
        applications.write("site.desktop", "[Desktop Entry]\nType=Link\nName=Website\nURL=https://a.test\n");
    const QString text = applications.write("readme.desktop", "just some words\n");

    QString picked;
    PMKApplicationChooser chooser(nullptr, [&picked](QWidget*) { return picked; });
    QStringList names;
    for (int row = 0; row < chooser.list()->count(); ++row) {
        names << chooser.list()->item(row)->text();
    }
    EXPECT_EQ(names, (QStringList{"Notes", "Text Editor"})) << "names, in reading order, no hidden entry";
    chooser.list()->item(1)->setSelected(true);
    chooser.list()->itemActivated(chooser.list()->item(1));
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.chosenFiles(), QStringList{editor});

    // Files from elsewhere that are no application are refused with a message.
    for (const QString& path : {link, text}) {
        PMKApplicationChooser other(nullptr, [&path](QWidget*) { return path; });
        other.findChild<QPushButton*>("otherFileButton")->click();
        auto* refusal = other.findChild<QMessageBox*>("notAnApplicationAlert");
        ASSERT_NE(refusal, nullptr) << path.toStdString();
        EXPECT_TRUE(refusal->isVisible());
        EXPECT_TRUE(refusal->text().contains(QFileInfo(path).fileName()));
        EXPECT_TRUE(other.chosenFiles().isEmpty());
        EXPECT_NE(other.result(), QDialog::Accepted);
    }
    PMKApplicationChooser fromDisk(nullptr, [&editor](QWidget*) { return editor; });
    fromDisk.findChild<QPushButton*>("otherFileButton")->click();
    EXPECT_EQ(fromDisk.chosenFiles(), QStringList{editor});
    EXPECT_EQ(fromDisk.findChild<QMessageBox*>("notAnApplicationAlert"), nullptr);
}

// The chooser marks the applications already watched (they cannot be chosen again), finds applications
// by a search, and shows the desktop's generic application icon where an entry gives none or an icon that
// cannot be read, so that every name stands in line.
TEST_F(DigestViewsTest, TheChooserMarksWatchedApplicationsSearchesAndGivesEveryRowAnIcon) {
    ApplicationFolder applications;
    applications.write("org.example.Writer.desktop",
                       "[Desktop Entry]\nType=Application\nName=Writer\nExec=w\n");
    const QString notes = applications.write(
        "org.example.Notes.desktop",
        "[Desktop Entry]\nType=Application\nName=Notes\nIcon=/nowhere/notes.png\nExec=n\n");
    applications.write(
        "org.example.Draft.desktop",
        "[Desktop Entry]\nType=Application\nName=Draft Pad\nIcon=no-such-icon-anywhere\nExec=d\n");
    PMKApplicationChooser chooser(nullptr, {}, {QStringLiteral("org.example.Writer")});
    QListWidget& list = *chooser.list();
    ASSERT_EQ(list.count(), 3);
    QListWidgetItem* writer = list.findItems(QStringLiteral("Writer"), Qt::MatchStartsWith).value(0);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->text(), QStringLiteral("Writer (watched)"));
    EXPECT_FALSE(writer->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(writer->flags() & Qt::ItemIsEnabled);
    for (int row = 0; row < list.count(); ++row) {
        EXPECT_FALSE(list.item(row)->icon().isNull()) << list.item(row)->text().toStdString();
    }
    // A watched application selected anyhow is not chosen.
    list.selectAll();
    writer->setSelected(true);
    list.itemActivated(list.item(0));
    EXPECT_FALSE(chooser.chosenFiles().contains(writer->data(Qt::UserRole).toString()));

    // The search narrows the list by name, ignoring case; clearing it shows every row again.
    PMKApplicationChooser searching(nullptr, {}, {});
    ASSERT_NE(searching.searchField(), nullptr);
    QTest::keyClicks(searching.searchField(), QStringLiteral("not"));
    QStringList shown;
    for (int row = 0; row < searching.list()->count(); ++row) {
        if (!searching.list()->item(row)->isHidden()) {
            shown << searching.list()->item(row)->text();
        }
    }
    EXPECT_EQ(shown, QStringList{"Notes"});
    searching.list()->findItems(QStringLiteral("Notes"), Qt::MatchExactly).value(0)->setSelected(true);
    searching.list()->itemActivated(
        searching.list()->findItems(QStringLiteral("Notes"), Qt::MatchExactly).value(0));
    EXPECT_EQ(searching.chosenFiles(), QStringList{notes});
    searching.searchField()->clear();
    int hidden = 0;
    for (int row = 0; row < searching.list()->count(); ++row) {
        hidden += searching.list()->item(row)->isHidden() ? 1 : 0;
    }
    EXPECT_EQ(hidden, 0);
}

// Back from the list to the search with Up, the query stays as typed with the cursor at its end: the
// next letter adds to it. Rows start their names at one place, whatever size of icon each has.
TEST_F(DigestViewsTest, UpKeepsTheQueryAndRowsAlignWhateverTheirIcons) {
    ApplicationFolder applications;
    QImage small(16, 16, QImage::Format_ARGB32);
    small.fill(Qt::red);
    QImage wide(48, 24, QImage::Format_ARGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(small.save(applications.folder.filePath("small.png")));
    ASSERT_TRUE(wide.save(applications.folder.filePath("wide.png")));
    applications.write("org.example.Notes.desktop", "[Desktop Entry]\nType=Application\nName=Notes\nIcon=" +
                                                        applications.folder.filePath("small.png").toUtf8() +
                                                        "\nExec=n\n");
    applications.write("org.example.Notebook.desktop",
                       "[Desktop Entry]\nType=Application\nName=Notebook\nIcon=" +
                           applications.folder.filePath("wide.png").toUtf8() + "\nExec=b\n");
    applications.write("org.example.Nothing.desktop",
                       "[Desktop Entry]\nType=Application\nName=Nothing\nExec=x\n");
    PMKApplicationChooser chooser(nullptr, {}, {});
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
    QTest::keyClicks(chooser.searchField(), QStringLiteral("no"));
    QTest::keyClick(chooser.searchField(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), chooser.list());
    QTest::keyClick(chooser.list(), Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), chooser.searchField());
    EXPECT_FALSE(chooser.searchField()->hasSelectedText());
    EXPECT_EQ(chooser.searchField()->cursorPosition(), 2);
    QTest::keyClicks(chooser.searchField(), QStringLiteral("teb"));
    EXPECT_EQ(chooser.searchField()->text(), "noteb");

    chooser.searchField()->clear();
    ASSERT_EQ(chooser.list()->count(), 3);
    for (int row = 0; row < chooser.list()->count(); ++row) {
        const QListWidgetItem* item = chooser.list()->item(row);
        const QSize drawn = item->icon().actualSize(chooser.list()->iconSize());
        EXPECT_EQ(drawn, chooser.list()->iconSize()) << item->text().toStdString();
    }
}

// The user opens the chooser and goes by the keyboard alone: typing searches, Down goes into the list past
// an application already watched, Up from its first row goes back to the search, Return chooses.
TEST_F(DigestViewsTest, TheChooserIsWalkedAndChosenFromByTheKeyboard) {
    ApplicationFolder applications;
    applications.write("org.example.Atlas.desktop",
                       "[Desktop Entry]\nType=Application\nName=Atlas\nExec=a\n");
    const QString draft = applications.write("org.example.Draft.desktop",
                                             "[Desktop Entry]\nType=Application\nName=Draft Pad\nExec=d\n");
    const QString notes = applications.write("org.example.Notes.desktop",
                                             "[Desktop Entry]\nType=Application\nName=Notes\nExec=n\n");
    const auto open = [](PMKApplicationChooser& chooser) {
        chooser.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&chooser));
        EXPECT_EQ(QApplication::focusWidget(), chooser.searchField());
    };
    const auto current = [](const PMKApplicationChooser& chooser) {
        return chooser.list()->currentItem() != nullptr ? chooser.list()->currentItem()->text() : QString();
    };

    PMKApplicationChooser chooser(nullptr, {}, {QStringLiteral("org.example.Atlas")});
    open(chooser);
    QTest::keyClick(chooser.searchField(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), chooser.list());
    EXPECT_EQ(current(chooser), "Draft Pad");
    QTest::keyClick(chooser.list(), Qt::Key_Down);
    EXPECT_EQ(current(chooser), "Notes");
    QTest::keyClick(chooser.list(), Qt::Key_Up);
    EXPECT_EQ(current(chooser), "Draft Pad");
    // Atlas above is watched: the search is next.
    QTest::keyClick(chooser.list(), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), chooser.searchField());
    // Back down, the list is where it was left; Return in the list chooses its row.
    QTest::keyClick(chooser.searchField(), Qt::Key_Down);
    QTest::keyClick(chooser.list(), Qt::Key_Down);
    QTest::keyClick(chooser.list(), Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.chosenFiles(), QStringList{notes});

    // Return in the search chooses the first application it shows; with nothing shown, nothing.
    PMKApplicationChooser searching(nullptr, {}, {QStringLiteral("org.example.Atlas")});
    open(searching);
    QTest::keyClicks(searching.searchField(), QStringLiteral("zzz"));
    QTest::keyClick(searching.searchField(), Qt::Key_Return);
    EXPECT_TRUE(searching.isVisible());
    EXPECT_TRUE(searching.chosenFiles().isEmpty());
    searching.searchField()->clear();
    QTest::keyClicks(searching.searchField(), QStringLiteral("a"));
    QTest::keyClick(searching.searchField(), Qt::Key_Return);
    EXPECT_EQ(searching.result(), QDialog::Accepted);
    EXPECT_EQ(searching.chosenFiles(), QStringList{draft});
}

// A desktop file whose icon is a FIFO, a desktop file that is itself a FIFO and a name of a megabyte: the
// chooser opens at once without opening what could block it, and names are cut to a name's length.
TEST_F(DigestViewsTest, TheChooserNeverWaitsOnAFifoAndCutsHugeNames) {
    ApplicationFolder applications;
    const QString fifo = applications.folder.filePath("icon.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    applications.write("org.example.Fifo.desktop",
                       "[Desktop Entry]\nType=Application\nName=Fifo Icon\nIcon=" + fifo.toUtf8() +
                           "\nExec=f\n");
    const QString fifoEntry = applications.folder.filePath("applications/org.example.Pipe.desktop");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoEntry).constData(), 0600), 0);
    applications.write("org.example.Huge.desktop",
                       "[Desktop Entry]\nType=Application\nName=" + QByteArray(qsizetype{1000} * 1000, 'W') +
                           "\nExec=h\n");
    // An icon theme whose icon of that name is a FIFO in one folder and a picture in another.
    const QString theme = applications.folder.filePath("icons/hicolor");
    ASSERT_TRUE(QDir().mkpath(theme + "/scalable/apps") && QDir().mkpath(theme + "/48x48/apps"));
    applications.write("../icons/hicolor/index.theme",
                       "[Icon Theme]\nName=Hicolor\nDirectories=scalable/apps,48x48/apps\n\n"
                       "[scalable/apps]\nSize=48\nType=Scalable\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    const QString themeFifo = theme + "/scalable/apps/org.example.Piped.png";
    ASSERT_EQ(::mkfifo(QFile::encodeName(themeFifo).constData(), 0600), 0);
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(theme + "/48x48/apps/org.example.Piped.png"));
    applications.write(
        "org.example.Piped.desktop",
        "[Desktop Entry]\nType=Application\nName=Piped Theme Icon\nIcon=org.example.Piped\nExec=p\n");
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({applications.folder.filePath("icons")});
    QIcon::setThemeName(QStringLiteral("hicolor"));
    const auto restoreTheme = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    });

    // A FIFO opened for reading waits for a writer: one that opens for writing without waiting finds a
    // reader there, frees it and tells the test, which then fails.
    std::atomic<bool> opened{false};
    std::atomic<bool> unblocked{false};
    std::thread rescuer([&] {
        while (!opened) {
            for (const QString& path : {fifo, fifoEntry, themeFifo}) {
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    unblocked = true;
                    ::close(fd);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    PMKApplicationChooser chooser(nullptr, {}, {});
    // Shown and drawn, as the user sees it: icons are drawn then.
    chooser.show();
    static_cast<void>(chooser.grab());
    opened = true;
    rescuer.join();
    EXPECT_FALSE(unblocked) << "the chooser opened a FIFO";
    QStringList names;
    for (int row = 0; row < chooser.list()->count(); ++row) {
        names << chooser.list()->item(row)->text();
        EXPECT_LE(chooser.list()->item(row)->text().size(), DesktopEntryReader::maximumNameLength);
        EXPECT_FALSE(chooser.list()->item(row)->icon().isNull());
    }
    EXPECT_EQ(names.size(), 3) << names.join(", ").left(200).toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Fifo Icon")));
    // The theme's picture is shown, the FIFO passed over.
    const QListWidgetItem* piped =
        chooser.list()->findItems(QStringLiteral("Piped Theme Icon"), Qt::MatchExactly).value(0);
    ASSERT_NE(piped, nullptr);
    const QImage pipedImage = piped->icon().pixmap(48).toImage();
    EXPECT_EQ(pipedImage.pixelColor(pipedImage.width() / 2, pipedImage.height() / 2), QColor(Qt::darkGreen));
    EXPECT_TRUE(DesktopIconFile::read(fifo).isNull());
    EXPECT_FALSE(DesktopEntryReader::read(fifoEntry));
}

} // namespace
