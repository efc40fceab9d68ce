#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"
#include "Ledgerline/UseCases/RefreshFileWordCount.h"
#include "Ledgerline/UseCases/RemoveGroup.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileGroupEvent.h"
#include "Monitoring/Events/FileReadabilityChecked.h"
#include "Monitoring/Events/GroupEvent.h"
#include "Monitoring/Events/WordCountChanged.h"
#include "Monitoring/URL/BookmarkConverter.h"
#include "Monitoring/URL/URLResolver.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/FileWordCountInteractor.h"
#include "Watchpanel/Window/FileWordCountPresenter.h"
#include "Watchpanel/Window/UnreadableDocuments.h"
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"
#include "tests/Support/LogCapture.h"
#include "tests/Watchpanel/WatchpanelTestSupport.h"

#include <QMessageBox>
#include <gtest/gtest.h>

using namespace Watchpanel;
using namespace Monitoring;
using WatchpanelTest::outline;

namespace {

// A real store read by the interactor; the presenter's view is the window's own model, checked by a
// model tester.
class PresenterTest : public LedgerlineTest::UseCaseFixture {
protected:
    void SetUp() override {
        WatchpanelTest::ensureApplication();
        UseCaseFixture::SetUp();
    }

    void storeCount(const FileID& fileID, std::uint64_t count) {
        ASSERT_TRUE(inTransaction([&](Ledgerline::UnitOfWork& self) {
            Ledgerline::CoreDataFileWordCountWriter(self, locator->clock())
                .changeFileWordCount(fileID, count);
        }));
    }

    // The presenter, with its first full load done.
    std::shared_ptr<FileWordCountPresenter> shown() {
        auto presenter = FileWordCountPresenter::create(model, interactor, *publisher, unreadable);
        presenter->displayAllWordCountData();
        finish();
        return presenter;
    }

    FileWordCountInteractor interactor;
    UnreadableDocuments unreadable{*publisher};
    FileMonitorTreeModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(PresenterTest, TheFullLoadListsEveryGroupAndFileAlsoThoseNeverCounted) {
    const GroupID a = seedGroup(QStringLiteral("A"));
    seedGroup(QStringLiteral("B"));
    const FileID ten = seedFile(QStringLiteral("ten.txt"), a);
    const FileID five = seedFile(QStringLiteral("five.txt"), a);
    const FileID seven = seedFile(QStringLiteral("seven.txt"));
    seedFile(QStringLiteral("new and empty.txt"));
    storeCount(ten, 9);
    storeCount(ten, 10);
    storeCount(five, 5);
    storeCount(seven, 7);

    auto presenter = shown();

    QStringList lines = outline(model);
    EXPECT_EQ(lines.mid(0, 3), QStringList({"A 15", "  ten.txt 10", "  five.txt 5"}));
    EXPECT_TRUE(lines.contains("B 0"));
    EXPECT_TRUE(lines.contains("seven.txt 7"));
    EXPECT_TRUE(lines.contains("new and empty.txt 0"));
    const FileID never = seedFile(QStringLiteral("never counted.txt"));
    presenter->displayAllWordCountData();
    finish();
    EXPECT_EQ(model.indexOfFile(never, FileMonitorTreeModel::wordsColumn).data().toString(),
              QStringLiteral("-"))
        << "never counted: no count, not 0";
    EXPECT_EQ(lines.size(), 6);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(PresenterTest, EventsReachTheViewInTheirOrderAlsoWhenOneWaitsForARead) {
    const FileID fileID = seedFile(QStringLiteral("draft.txt"));
    storeCount(fileID, 2);
    auto presenter = FileWordCountPresenter::create(model, interactor, *publisher, unreadable);

    // The added file's read is still running when its new count arrives: the count must not be lost.
    publisher->publish(FileMonitorAdded(fileID));
    publisher->publish(WordCountChanged(fileID, 2, 9));
    finish();

    EXPECT_EQ(outline(model), QStringList({"draft.txt 9"}));
    EXPECT_EQ(presenter->pendingReactions(), 0u);
}

TEST_F(PresenterTest, AFileMovedIntoAGroupNotYetShownEndsInThatGroupWithoutAFault) {
    auto presenter = shown();
    const GroupID groupID = seedGroup(QStringLiteral("Novel"));
    const FileID fileID = seedFile(QStringLiteral("chapter.txt"), groupID);
    storeCount(fileID, 4);

    // The store adds the file, then moves it; the group's own event comes last.
    publisher->publish(FileMonitorAdded(fileID));
    publisher->publish(FileMonitorMovedToGroup(fileID, groupID));
    publisher->publish(GroupAdded(groupID));
    finish();

    EXPECT_EQ(outline(model), QStringList({"Novel 4", "  chapter.txt 4"}));
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(PresenterTest, ARemovedGroupLeavesItsStoredFilesAtTheTopLevel) {
    const GroupID groupID = seedGroup(QStringLiteral("Essays"));
    const FileID fileID = seedFile(QStringLiteral("essay.txt"), groupID);
    storeCount(fileID, 3);
    auto presenter = shown();

    Ledgerline::RemoveGroup(units()).removeGroups({groupID});
    finish();

    EXPECT_EQ(outline(model), QStringList({"essay.txt 3"}));
    // What the window shows now is what the next showing loads.
    presenter->displayAllWordCountData();
    finish();
    EXPECT_EQ(outline(model), QStringList({"essay.txt 3"}));
}

TEST_F(PresenterTest, AnEventForAFileNoLongerStoredIsReportedAndLaterEventsStillArrive) {
    const FileID kept = seedFile(QStringLiteral("kept.txt"));
    storeCount(kept, 1);
    auto presenter = shown();
    const FileID gone;

    publisher->publish(FileMonitorAdded(gone));
    publisher->publish(WordCountChanged(kept, 1, 6));
    finish();

    EXPECT_EQ(outline(model), QStringList({"kept.txt 6"}));
    EXPECT_EQ(handler->reports(), QStringList({QStringLiteral("Could not determine file name for ") +
                                               gone.identifier() + QStringLiteral(" (not yet stored?).")}));
}

// An archived (stopped) file keeps its row, marked, as the next full load lists it; a removed one leaves.
TEST_F(PresenterTest, AStoppedFileStaysMarkedArchivedARemovedOneLeavesAndAGroupAddedTwiceIsShownOnce) {
    const FileID stopped = seedFile(QStringLiteral("stopped.txt"));
    const FileID removed = seedFile(QStringLiteral("removed.txt"));
    const GroupID groupID = seedGroup(QStringLiteral("Poems"));
    auto presenter = shown();

    publisher->publish(FileMonitorStopped(stopped));
    publisher->publish(FileMonitorRemoved(removed));
    publisher->publish(GroupAdded(groupID));
    publisher->publish(GroupRemoved(GroupID()));
    finish();

    EXPECT_EQ(outline(model), QStringList({"Poems 0", "stopped.txt (archived) 0"}));
    EXPECT_TRUE(model.indexOfFile(stopped).data(FileMonitorTreeModel::archivedRole).toBool());
}

TEST_F(PresenterTest, EventsBeforeThePresenterExistsOrAfterItIsGoneChangeNothing) {
    const FileID fileID = seedFile(QStringLiteral("draft.txt"));
    publisher->publish(FileMonitorAdded(fileID));
    finish();
    {
        auto presenter = FileWordCountPresenter::create(model, interactor, *publisher, unreadable);
        publisher->publish(FileMonitorAdded(fileID));
    }
    finish();
    EXPECT_TRUE(outline(model).isEmpty());
}

// A hundred documents in a legacy encoding, refreshed through the real counting: every one is marked with
// its reason and logged once however often it is refreshed, keeps its last count, raises no alert, and
// loses its mark once it can be read again.
TEST_F(PresenterTest, EveryUnreadableDocumentIsMarkedAndLoggedOnceWithoutAnAlert) {
    registry->registerWordCountStrategy(Ledgerline::txtFileWordCountStrategy(), QStringLiteral("txt"));
    auto refresher = Ledgerline::RefreshFileWordCount::create(
        units(), std::make_shared<BookmarkConverter>(std::make_shared<URLResolver>(), dealer));
    std::vector<FileID> files;
    for (int i = 0; i < 100; ++i) {
        files.push_back(seedFile(QStringLiteral("letter %1.txt").arg(i)));
    }
    auto refreshAll = [&] {
        for (const auto& fileID : files) {
            publisher->publish(FileContentsChanged(fileID));
        }
        finish();
    };
    auto presenter = shown();
    refreshAll();
    for (int i = 0; i < 100; ++i) {
        write(QStringLiteral("letter %1.txt").arg(i), "Gr\xFC\xDF"
                                                      "e aus K\xF6ln");
    }

    LogCapture log;
    refreshAll();
    refreshAll();
    presenter->displayAllWordCountData();
    finish();

    auto expectMarked = [&](const FileID& fileID) {
        const QModelIndex words = model.indexOfFile(fileID, FileMonitorTreeModel::wordsColumn);
        EXPECT_EQ(words.data().toString(), QStringLiteral("Unreadable"));
        EXPECT_EQ(words.data(FileMonitorTreeModel::sortRole).toULongLong(), 2u) << "the history stays";
        const QString reason = words.data(FileMonitorTreeModel::unreadableReasonRole).toString();
        EXPECT_EQ(reason, QStringLiteral("Penmark can't tell which characters this text file uses."));
        EXPECT_TRUE(model.indexOfFile(fileID).data(Qt::ToolTipRole).toString().contains(reason));
        EXPECT_EQ(QString::fromStdString(log.text())
                      .count(QStringLiteral("Document %1 is unreadable").arg(fileID.identifier())),
                  1);
        // The detail is the log's.
        EXPECT_TRUE(QString::fromStdString(log.text()).contains(QStringLiteral("is not valid UTF-8")));
    };
    for (const auto& fileID : files) {
        expectMarked(fileID);
    }
    EXPECT_EQ(QString::fromStdString(log.text()).count(QLatin1Char('\n')), 100);
    EXPECT_TRUE(handler->reports().isEmpty());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible() && qobject_cast<QMessageBox*>(window) != nullptr);
    }

    write(QStringLiteral("letter 0.txt"), "readable again now");
    refreshAll();
    const QModelIndex words = model.indexOfFile(files[0], FileMonitorTreeModel::wordsColumn);
    EXPECT_EQ(words.data().toString(), QStringLiteral("3"));
    EXPECT_TRUE(words.data(FileMonitorTreeModel::unreadableReasonRole).toString().isEmpty());
    EXPECT_FALSE(
        model.indexOfFile(files[0]).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Unreadable")));
    expectMarked(files[1]);
    EXPECT_TRUE(log.contains("Document " + files[0].identifier().toStdString() + " can be read again"));
}

// The window is made when it is first shown, after the refreshes that found a document unreadable: its
// first load marks the document, and a later check unmarks it.
TEST_F(PresenterTest, ADocumentFoundUnreadableBeforeTheWindowWasMadeIsMarkedAtItsFirstLoad) {
    const FileID damaged = seedFile(QStringLiteral("damaged.docx"));
    const FileID removed = seedFile(QStringLiteral("removed.docx"));
    storeCount(damaged, 120);
    const QString reason = QStringLiteral("This Word document is damaged: it can't be opened.");
    LogCapture log;
    for (int refresh = 0; refresh < 3; ++refresh) {
        publisher->publish(FileReadabilityChecked(damaged, reason));
        publisher->publish(FileReadabilityChecked(removed, reason));
    }
    publisher->publish(FileMonitorRemoved(removed));
    finish();
    EXPECT_EQ(unreadable.reasons(), (QHash<QString, QString>{{damaged.identifier(), reason}}));

    auto presenter = shown();
    const QModelIndex words = model.indexOfFile(damaged, FileMonitorTreeModel::wordsColumn);
    EXPECT_EQ(words.data().toString(), QStringLiteral("Unreadable"));
    EXPECT_EQ(words.data(FileMonitorTreeModel::unreadableReasonRole).toString(), reason);
    EXPECT_EQ(QString::fromStdString(log.text()).count(QStringLiteral("is unreadable")), 2);

    publisher->publish(FileReadabilityChecked(damaged, QString()));
    finish();
    EXPECT_EQ(words.data().toString(), QStringLiteral("120"));
    presenter->displayAllWordCountData();
    finish();
    EXPECT_EQ(model.indexOfFile(damaged, FileMonitorTreeModel::wordsColumn).data().toString(),
              QStringLiteral("120"));
}

// A start: the store kept the mark of a document found unreadable before, and the window marks it from
// its first showing, before any refresh of this run; a document never counted shows no count.
TEST_F(PresenterTest, AStoredUnreadableMarkShowsAtTheFirstLoadAfterAStart) {
    const FileID damaged = seedFile(QStringLiteral("damaged.docx"));
    const FileID never = seedFile(QStringLiteral("never.txt"));
    storeCount(damaged, 120);
    const QString reason = QStringLiteral("This Word document is damaged: it can't be opened.");
    ASSERT_TRUE(inTransaction([&](Ledgerline::UnitOfWork& self) {
        Ledgerline::CoreDataFileWordCountWriter writer(self, locator->clock());
        writer.markUnreadable(damaged, reason, QStringLiteral("detail for the log"));
        writer.markUnreadable(never,
                              QStringLiteral("Penmark can't tell which characters this text file uses."), {});
    }));

    auto presenter = shown();
    const QModelIndex words = model.indexOfFile(damaged, FileMonitorTreeModel::wordsColumn);
    EXPECT_EQ(words.data().toString(), QStringLiteral("Unreadable"));
    EXPECT_EQ(words.data(FileMonitorTreeModel::unreadableReasonRole).toString(), reason);
    EXPECT_EQ(model.indexOfFile(never, FileMonitorTreeModel::wordsColumn).data().toString(),
              QStringLiteral("Unreadable"));
}

} // namespace
