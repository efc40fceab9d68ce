#include "Ledgerline/UseCases/AdditionEventHandler.h"
#include "Ledgerline/UseCases/CreateMonitorInGroup.h"
#include "Ledgerline/UseCases/CreateMonitorOutsideGroup.h"
#include "Ledgerline/UseCases/DetachMonitorFromGroup.h"
#include "Ledgerline/UseCases/GroupTitleForm.h"
#include "Ledgerline/UseCases/MovalBackgroundService.h"
#include "Ledgerline/UseCases/MoveMonitorToGroup.h"
#include "Ledgerline/UseCases/SelectFiles.h"
#include "Monitoring/Services/MonitorFile.h"
#include "Monitoring/URL/BookmarkData.h"
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"
#include "tests/Support/StatCalls.h"

#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Ledgerline;
using namespace Monitoring;
using namespace LedgerlineTest;

namespace {

class AddAndPlaceTest : public UseCaseFixture {
protected:
    void SetUp() override {
        UseCaseFixture::SetUp();
        additions = std::make_unique<AdditionEventHandler>(
            units(), std::make_shared<MonitorFile>(locator->monitorVendor()),
            std::make_shared<MoveMonitorToGroup>(units()),
            std::make_shared<AddMonitor>([this] { return registry->supportedFileExtensions(); },
                                         std::make_shared<SelectFiles>(openPanel)),
            std::make_shared<GroupTitleForm>(std::make_shared<FakeTitleSheet>()), alerts);
    }

    // Opens the picker for files into no group (or into the group) and confirms the paths.
    std::vector<NewMonitor> pick(const QStringList& paths, std::optional<GroupID> group = std::nullopt) {
        std::vector<NewMonitor> handedOver;
        AddMonitor::Creation creation;
        if (group) {
            creation = [use = additions->createMonitorInGroup(*group),
                        &handedOver](const NewMonitor& monitor) {
                handedOver.push_back(monitor);
                use->createMonitor(monitor);
            };
        } else {
            creation = [use = additions->createMonitorOutsideGroup(),
                        &handedOver](const NewMonitor& monitor) {
                handedOver.push_back(monitor);
                use->createMonitor(monitor);
            };
        }
        additions->addMonitor(std::move(creation));
        openPanel->confirm(paths);
        finish();
        return handedOver;
    }

    // Stores a file by its link as stores did before files were stored by their real paths; answers the
    // link.
    QString storeByLinkTheOldWay(const QString& real, const QString& linkName) {
        const QString link = folder.filePath(linkName);
        EXPECT_TRUE(QFile::link(real, link));
        const FileID stored;
        EXPECT_TRUE(inTransaction([&](UnitOfWork& self) {
            CoreDataFileStore(self).addFile(NewFile(stored, linkName, folder.path(),
                                                    *Bookmarker().bookmarkFromURL(LocalURL(link), stored)));
        }));
        return link;
    }

    std::shared_ptr<FakeOpenPanel> openPanel = std::make_shared<FakeOpenPanel>();
    std::shared_ptr<FakeAlertPanel> alerts = std::make_shared<FakeAlertPanel>();
    std::unique_ptr<AdditionEventHandler> additions;
};

TEST_F(AddAndPlaceTest, PickedFilesBecomeMonitorsWithNewIdentifiersInPickerOrder) {
    const QStringList paths{write("c.txt"), write("a.md"), write("b.txt")};
    const auto monitors = pick(paths);
    EXPECT_EQ(openPanel->requestedExtensions, registry->supportedFileExtensions());
    ASSERT_EQ(monitors.size(), 3u);
    QStringList expected;
    const QRegularExpression upperCaseUUID("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(monitors[i].fileURL().path(), paths[i]);
        EXPECT_TRUE(upperCaseUUID.match(monitors[i].fileID().identifier()).hasMatch());
        expected << "File Monitor Added " + monitors[i].fileID().identifier();
    }
    EXPECT_NE(monitors[0].fileID(), monitors[1].fileID());
    EXPECT_NE(monitors[1].fileID(), monitors[2].fileID());
    EXPECT_EQ(eventLines(), expected);
    EXPECT_EQ(rows("monitored_file"), 3);
    EXPECT_EQ(fileColumn(monitors[1].fileID(), "name").toString(), "a.md");
    EXPECT_EQ(fileColumn(monitors[1].fileID(), "last_known_path").toString(), folder.path());
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(AddAndPlaceTest, ACancelledPickerChangesNothing) {
    bool called = false;
    additions->addMonitor([&called](const NewMonitor&) { called = true; });
    ASSERT_EQ(openPanel->opened, 1);
    openPanel->cancel();
    finish();
    EXPECT_FALSE(called);
    EXPECT_EQ(rows("monitored_file"), 0);
    EXPECT_TRUE(posted().empty());
}

TEST_F(AddAndPlaceTest, AFileAddedIntoAGroupIsAddedFirstAndThenMoved) {
    const GroupID group = seedGroup("Novel");
    const auto monitors = pick({write("chapter.txt")}, group);
    ASSERT_EQ(monitors.size(), 1u);
    const QString id = monitors[0].fileID().identifier();
    EXPECT_EQ(eventLines(), (QStringList{"File Monitor Added " + id, "File Monitor Moved To Group " + id}));
    EXPECT_EQ(groupOf(monitors[0].fileID()), group.identifier());
    EXPECT_TRUE(additions->movalBackgroundService()->movalSchedule().scheduledMoving.empty());
}

TEST_F(AddAndPlaceTest, AFileMonitoredAlreadyGivesOneAlertAndStoresNothing) {
    const QString path = write("<img src=x>.txt");
    pick({path});
    ASSERT_EQ(rows("monitored_file"), 1);
    const auto before = posted().size();

    const GroupID group = seedGroup("Novel");
    const auto again = pick({path}, group);
    EXPECT_EQ(rows("monitored_file"), 1);
    EXPECT_EQ(posted().size(), before);
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].message, "The file already is being monitored.");
    EXPECT_EQ(alerts->shown[0].informativeText,
              "File name: <img src=x>.txt\nIt is monitored as " + path + ".");
    EXPECT_EQ(alerts->shown[0].buttons, QStringList{"Continue"});
    EXPECT_TRUE(handler->reports().isEmpty());
    // The move that was scheduled for the refused file never happens.
    EXPECT_EQ(additions->movalBackgroundService()->movalSchedule().scheduledMoving.count(again[0].fileID()),
              1u);
    EXPECT_TRUE(groupOf(again[0].fileID()).isEmpty());
}

TEST_F(AddAndPlaceTest, TwoQuickAddsOfOneFileStoreItOnce) {
    const QString path = write("draft.txt");
    auto first = additions->createMonitorOutsideGroup();
    auto second = additions->createMonitorOutsideGroup();
    const NewMonitor one{LocalURL(path), FileID()};
    const NewMonitor two{LocalURL(path), FileID()};
    first->createMonitor(one);
    second->createMonitor(two);
    finish();
    EXPECT_EQ(rows("monitored_file"), 1);
    EXPECT_EQ(eventLines(), QStringList{"File Monitor Added " + one.fileID().identifier()});
    EXPECT_EQ(alerts->shown.size(), 1u);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(AddAndPlaceTest, AFolderCannotBeMonitoredAndIsReportedOnce) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("notes.txt"));
    pick({folder.filePath("notes.txt")});
    EXPECT_EQ(rows("monitored_file"), 0);
    EXPECT_TRUE(posted().empty());
    ASSERT_EQ(handler->reports().size(), 1);
    EXPECT_TRUE(handler->reports()[0].startsWith("Could not store ungrouped monitor: "));
    EXPECT_TRUE(handler->reports()[0].contains("Could not vend monitor for URL " +
                                               QUrl::fromLocalFile(folder.filePath("notes.txt")).toString()));
    ASSERT_EQ(handler->functions().size(), 1);
    EXPECT_TRUE(handler->functions()[0].contains("CreateMonitorOutsideGroup::storeUngroupedMonitor("))
        << handler->functions()[0].toStdString();
}

TEST_F(AddAndPlaceTest, MovingBetweenGroupsLeavesTheOldOneFirst) {
    const GroupID drafts = seedGroup("Drafts");
    const GroupID final = seedGroup("Final");
    const FileID file = seedFile("chapter.txt", drafts);
    const auto before = posted().size();

    MoveMonitorToGroup(units()).moveFileWithID(file, drafts);
    finish();
    EXPECT_EQ(posted().size(), before);

    MoveMonitorToGroup(units()).moveFileWithID(file, final);
    finish();
    EXPECT_EQ(eventLines().mid(int(before)),
              (QStringList{"File Monitor Removed From Group " + file.identifier(),
                           "File Monitor Moved To Group " + file.identifier()}));
    EXPECT_EQ(groupOf(file), final.identifier());
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(AddAndPlaceTest, MovingOrDetachingSomethingNotStoredIsReportedAndChangesNothing) {
    const GroupID group = seedGroup("Drafts");
    const FileID file = seedFile("chapter.txt");
    const FileID unknownFile;
    const GroupID unknownGroup;
    const auto before = posted().size();
    MoveMonitorToGroup(units()).moveFileWithID(unknownFile, group);
    MoveMonitorToGroup(units()).moveFileWithID(file, unknownGroup);
    DetachMonitorFromGroup(units()).detachFileFromGroup(unknownFile);
    finish();
    EXPECT_EQ(posted().size(), before);
    EXPECT_TRUE(groupOf(file).isEmpty());
    EXPECT_EQ(
        handler->reports(),
        (QStringList{
            "Could not move file " + unknownFile.identifier() + " to a group because the file wasn't found.",
            "Could not move file " + file.identifier() + " to group " + unknownGroup.identifier() +
                " because the group wasn't found.",
            "Could not detach file " + unknownFile.identifier() + " from group because it wasn't found."}));
}

TEST_F(AddAndPlaceTest, DetachingTakesAFileOutOfItsGroupAndLeavesUngroupedFilesAlone) {
    const GroupID group = seedGroup("Drafts");
    const FileID grouped = seedFile("grouped.txt", group);
    const FileID loose = seedFile("loose.txt");
    const auto before = posted().size();
    DetachMonitorFromGroup(units()).detachFileFromGroup(loose);
    DetachMonitorFromGroup(units()).detachFileFromGroup(grouped);
    finish();
    EXPECT_EQ(eventLines().mid(int(before)),
              QStringList{"File Monitor Removed From Group " + grouped.identifier()});
    EXPECT_TRUE(groupOf(grouped).isEmpty());
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(AddAndPlaceTest, TheLastScheduleOfAFileWins) {
    auto service = additions->movalBackgroundService();
    const FileID file;
    const GroupID first;
    const GroupID second;
    service->schedule(file, first);
    service->schedule(file, second);
    EXPECT_EQ(service->movalSchedule().scheduledMoving.at(file), second);
    EXPECT_EQ(additions->movalBackgroundService(), service);
}

} // namespace

namespace {

// A document reached through a symbolic link and by its real path is one monitor, in either order of
// adding: it is stored under its real path, and the second add says where it is monitored.
TEST_F(AddAndPlaceTest, AFileAddedThroughALinkAndByItsRealPathIsMonitoredOnce) {
    const QString real = write("draft.txt");
    const QString link = folder.filePath("current.txt");
    ASSERT_TRUE(QFile::link(real, link));

    const auto first = pick({link});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(fileColumn(first[0].fileID(), "name").toString(), "draft.txt");
    pick({real});
    pick({link});
    EXPECT_EQ(rows("monitored_file"), 1);
    ASSERT_EQ(alerts->shown.size(), 2u);
    EXPECT_EQ(alerts->shown[0].informativeText, "File name: draft.txt\nIt is monitored as " + real + ".");
    EXPECT_EQ(alerts->shown[1].informativeText,
              "File name: current.txt\nIt is reached through a symbolic link; the document is monitored as " +
                  real + ".");

    // A store that holds a file added by its link before files were stored by their real paths.
    const QString otherReal = write("essay.txt");
    storeByLinkTheOldWay(otherReal, "essay-link.txt");
    pick({otherReal});
    EXPECT_EQ(rows("monitored_file"), 2);
    EXPECT_EQ(alerts->shown.size(), 3u);
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

// A store from before files were stored by their real paths holds a file added by its link. After an
// editor saved the real file (a new file renamed over it), adding it again, by its real path or by the
// link, is refused at once, before any refresh renewed the stored bookmark: one document, no second row.
TEST_F(AddAndPlaceTest, AFileStoredByItsLinkAndSavedByAnEditorSinceIsMonitoredOnce) {
    const QString real = write("essay.txt");
    const QString link = storeByLinkTheOldWay(real, "essay-link.txt");
    // The editor's save: a new file renamed over the real one.
    write("essay.txt.saving", "one two three");
    ASSERT_TRUE(QFile::remove(real));
    ASSERT_TRUE(QFile::rename(folder.filePath("essay.txt.saving"), real));
    write("other.txt");

    EXPECT_TRUE(pick({real}).size() == 1 && pick({link}).size() == 1) << "both are handed over";
    EXPECT_EQ(pick({folder.filePath("other.txt")}).size(), 1u);
    EXPECT_EQ(rows("monitored_file"), 2) << "the stored file and the other one";
    ASSERT_EQ(alerts->shown.size(), 2u);
    EXPECT_EQ(alerts->shown[0].informativeText,
              "File name: essay.txt\nIt is the same file by another name; the document is monitored as " +
                  link + ".");
    EXPECT_EQ(alerts->shown[1].informativeText, "File name: essay-link.txt\nIt is monitored as " + link + ".")
        << "monitored by that path";
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

// One file is one monitor however it is reached: a hard link of a monitored file, and a monitored file
// renamed and picked again under its new name before any refresh found it moved, are refused with the
// path it is monitored under. A copy is another file.
TEST_F(AddAndPlaceTest, AHardLinkOrARenamedFileIsMonitoredOnce) {
    const QString original = write("chapter.txt");
    const QString hardLink = folder.filePath("chapter-link.txt");
    ASSERT_EQ(::link(QFile::encodeName(original).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString draft = write("draft.txt");
    ASSERT_EQ(pick({original, draft}).size(), 2u);

    pick({hardLink});
    const QString renamed = folder.filePath("draft-final.txt");
    ASSERT_TRUE(QFile::rename(draft, renamed));
    pick({renamed});
    EXPECT_EQ(rows("monitored_file"), 2);
    ASSERT_EQ(alerts->shown.size(), 2u);
    EXPECT_EQ(
        alerts->shown[0].informativeText,
        "File name: chapter-link.txt\nIt is the same file by another name; the document is monitored as " +
            original + ".");
    EXPECT_EQ(
        alerts->shown[1].informativeText,
        "File name: draft-final.txt\nIt is the same file by another name; the document is monitored as " +
            draft + ".");

    // A copy is another file; a new file at the renamed file's old path is found by that path.
    QFile::copy(original, folder.filePath("chapter-copy.txt"));
    write("draft.txt");
    EXPECT_EQ(pick({folder.filePath("chapter-copy.txt")}).size(), 1u);
    pick({draft});
    EXPECT_EQ(rows("monitored_file"), 3);
    EXPECT_EQ(alerts->shown.size(), 3u) << "the old path is monitored still";
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

// On a file system without birth times, a document deleted and a new file that the file system gave its
// inode are two files: the new one is added, never refused as monitored already.
TEST_F(AddAndPlaceTest, ANewFileGivenADeletedDocumentsInodeIsAddedAsAnotherFile) {
    const QString draft = write("draft.txt", "an old draft");
    const auto added = pick({draft});
    ASSERT_EQ(added.size(), 1u);
    const timespec earlier[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(draft).constData(), earlier, 0), 0);
    const auto ofDraft = FileIdentity::ofPath(draft);
    ASSERT_TRUE(QFile::remove(draft));
    const QString notes = write("notes.txt", "new notes, longer than the draft");
    // The draft's bookmark as such a file system makes it, with the inode notes.txt now has.
    FileIdentity reused = *ofDraft;
    reused.inode = FileIdentity::ofPath(notes)->inode;
    reused.birthSeconds = 0;
    reused.birthNanoseconds = 0;
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        auto file = CoreDataFileStore(self).fileWithID(added[0].fileID());
        ASSERT_TRUE(file);
        file->updateBookmark(Bookmark(added[0].fileID(), BookmarkData::encode(FileReference{draft, reused})),
                             *publisher);
    }));
    EXPECT_EQ(pick({notes}).size(), 1u);
    EXPECT_TRUE(alerts->shown.empty()) << alerts->shown.front().informativeText.toStdString();
    EXPECT_EQ(rows("monitored_file"), 2);
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

// Adding a document looks at its own place on disk, not at the place of every document monitored before
// it: the cost of an add does not grow with the list, and adding many documents is not quadratic.
TEST_F(AddAndPlaceTest, AddingADocumentLooksAtDiskAsMuchHoweverLongTheList) {
    const auto statsOfAdding = [this](const QString& name) {
        const QString path = write(name);
        const auto before = StatCalls::count();
        EXPECT_EQ(pick({path}).size(), 1u);
        return StatCalls::count() - before;
    };
    QStringList paths;
    for (int i = 0; i < 10; ++i) {
        paths << write(QStringLiteral("early-%1.txt").arg(i));
    }
    pick(paths);
    const auto withTen = statsOfAdding("eleventh.txt");
    paths.clear();
    for (int i = 0; i < 40; ++i) {
        paths << write(QStringLiteral("later-%1.txt").arg(i));
    }
    pick(paths);
    EXPECT_EQ(statsOfAdding("fifty-second.txt"), withTen);
    EXPECT_EQ(rows("monitored_file"), 52);
    EXPECT_TRUE(alerts->shown.empty());
}

} // namespace
