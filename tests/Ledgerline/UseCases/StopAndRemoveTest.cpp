#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"
#include "Ledgerline/UseCases/CreateGroup.h"
#include "Ledgerline/UseCases/GroupTitleForm.h"
#include "Ledgerline/UseCases/RemoveGroup.h"
#include "Ledgerline/UseCases/RemoveMonitor.h"
#include "Ledgerline/UseCases/StopMonitor.h"
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"

using namespace Ledgerline;
using namespace Monitoring;
using LedgerlineTest::FakeTitleSheet;

namespace {

class StopAndRemoveTest : public LedgerlineTest::UseCaseFixture {};

TEST_F(StopAndRemoveTest, EmptyListsStartNoTransaction) {
    StopMonitor(units()).stopMonitors({});
    RemoveMonitor(units()).removeMonitors({});
    RemoveGroup(units()).removeGroups({});
    EXPECT_EQ(mainQueue->pending(), 0u);
    finish();
    EXPECT_TRUE(posted().empty());
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(StopAndRemoveTest, StoppingPausesInOrderAndLeavesPausedFilesAlone) {
    const FileID first = seedFile("first.txt");
    const FileID second = seedFile("second.txt");
    StopMonitor(units()).stopMonitors({first, second});
    finish();
    EXPECT_EQ(fileColumn(first, "paused").toInt(), 1);
    EXPECT_EQ(fileColumn(second, "paused").toInt(), 1);
    EXPECT_EQ(eventLines(), (QStringList{"File Monitor Stopped " + first.identifier(),
                                         "File Monitor Stopped " + second.identifier()}));

    StopMonitor(units()).stopMonitor(first);
    finish();
    EXPECT_EQ(posted().size(), 2u);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(StopAndRemoveTest, StoppingAListWithAnUnknownFileSavesAndPublishesNothingAndReportsOnce) {
    const FileID known = seedFile("known.txt");
    const FileID other = seedFile("other.txt");
    const FileID unknown;
    StopMonitor(units()).stopMonitors({known, unknown, other});
    finish();
    EXPECT_EQ(fileColumn(known, "paused").toInt(), 0);
    EXPECT_EQ(fileColumn(other, "paused").toInt(), 0);
    EXPECT_TRUE(posted().empty());
    ASSERT_EQ(handler->reports().size(), 1);
    EXPECT_TRUE(handler->reports().front().startsWith("Unexpected error executing unit of work"));
    EXPECT_TRUE(handler->reports().front().contains("Could not stop monitor " + unknown.identifier()));
}

TEST_F(StopAndRemoveTest, RemovingDeletesRecordsButKeepsTheirCounts) {
    const FileID first = seedFile("first.txt");
    const FileID second = seedFile("second.txt");
    ASSERT_TRUE(inTransaction([&](UnitOfWork& self) {
        CoreDataFileWordCountWriter(self, locator->clock()).changeFileWordCount(first, 7);
    }));
    RemoveMonitor(units()).removeMonitors({second, first});
    finish();
    EXPECT_EQ(rows("monitored_file"), 0);
    EXPECT_EQ(rows("file_word_count"), 1);
    EXPECT_EQ(eventLines(), (QStringList{"File Monitor Removed " + second.identifier(),
                                         "File Monitor Removed " + first.identifier()}));
}

TEST_F(StopAndRemoveTest, RemovingUnknownFilesReportsWithTheUseCasesMessage) {
    const FileID known = seedFile("known.txt");
    const FileID unknown;
    RemoveMonitor(units()).removeMonitor(unknown);
    RemoveMonitor(units()).removeMonitors({known, unknown});
    finish();
    EXPECT_EQ(rows("monitored_file"), 1);
    EXPECT_TRUE(posted().empty());
    ASSERT_EQ(handler->reports().size(), 2);
    EXPECT_TRUE(handler->reports()[0].startsWith("Could not remove monitor: "));
    EXPECT_TRUE(handler->reports()[0].contains("Tried to remove file " + unknown.identifier() +
                                               " but couldn't find it."));
    EXPECT_TRUE(handler->reports()[1].startsWith("Could not remove multiple monitors: "));
    ASSERT_EQ(handler->functions().size(), 2);
    EXPECT_TRUE(handler->functions()[0].contains("RemoveMonitor::removeMonitor("));
    EXPECT_TRUE(handler->functions()[1].contains("RemoveMonitor::removeMonitors("));
}

TEST_F(StopAndRemoveTest, RemovingOrStoppingAFileThatIsGoneAlreadyOnlyLogs) {
    const FileID gone;
    RemoveMonitor(units()).removeMonitorsIfStored({gone});
    StopMonitor(units()).stopMonitorsIfStored({gone});
    finish();
    EXPECT_TRUE(handler->reports().isEmpty());
    EXPECT_TRUE(posted().empty());
}

TEST_F(StopAndRemoveTest, RemovingGroupsPublishesInOrderAndLeavesTheirFilesUngrouped) {
    const GroupID drafts = seedGroup("Drafts");
    const GroupID notes = seedGroup("Notes");
    const FileID file = seedFile("chapter.txt", drafts);
    ASSERT_EQ(groupOf(file), drafts.identifier());
    RemoveGroup(units()).removeGroups({notes, drafts});
    finish();
    EXPECT_EQ(rows("file_group"), 0);
    EXPECT_EQ(rows("monitored_file"), 1);
    EXPECT_TRUE(groupOf(file).isEmpty());
    EXPECT_EQ(eventLines(),
              (QStringList{"Group Removed " + notes.identifier(), "Group Removed " + drafts.identifier()}));

    const GroupID unknown;
    RemoveGroup(units()).removeGroups({unknown});
    finish();
    ASSERT_EQ(handler->reports().size(), 1);
    EXPECT_TRUE(handler->reports().front().startsWith("Could not remove groups: "));
    EXPECT_TRUE(
        handler->reports().front().contains("Tried to remove not found group " + unknown.identifier()));
}

class CreateGroupTest : public StopAndRemoveTest {
protected:
    QString createWithAnswer(const std::optional<QString>& answer) {
        QObject window;
        CreateGroup creation(units(), &window, std::make_shared<GroupTitleForm>(sheet));
        creation.create();
        EXPECT_EQ(sheet->window, &window);
        sheet->answer(answer);
        finish();
        return scalar("SELECT title FROM file_group ORDER BY id DESC LIMIT 1").toString();
    }
    std::shared_ptr<FakeTitleSheet> sheet = std::make_shared<FakeTitleSheet>();
};

TEST_F(CreateGroupTest, TheSheetAsksWithAddAndCancel) {
    createWithAnswer(std::nullopt);
    EXPECT_EQ(sheet->lastRequest.message, "Enter a name for the new group of documents.");
    EXPECT_EQ(sheet->lastRequest.acceptButton, "Add");
    EXPECT_EQ(sheet->lastRequest.cancelButton, "Cancel");
    EXPECT_EQ(rows("file_group"), 0);
    EXPECT_TRUE(posted().empty());
}

TEST_F(CreateGroupTest, TitlesAreStoredAsEnteredEmptyAndMarkupIncluded) {
    const QStringList titles{"", "  Novel  ", "'); DROP TABLE file_group; --", "<b>bold</b> & \"quoted\""};
    for (const auto& title : titles) {
        EXPECT_EQ(createWithAnswer(title), title);
    }
    EXPECT_EQ(rows("file_group"), titles.size());
    ASSERT_EQ(posted().size(), std::size_t(titles.size()));
    EXPECT_EQ(posted().front().name, EventName::groupAdded);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(CreateGroupTest, LongTitlesAreCutAtACharacterBoundary) {
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two UTF-16 units
    const QString atLimit = QString(999, 'a') + "b";
    EXPECT_EQ(createWithAnswer(atLimit), atLimit);
    EXPECT_EQ(createWithAnswer(QString(1005, 'x')), QString(1000, 'x'));
    // The character that would be split by the limit is left out whole.
    EXPECT_EQ(createWithAnswer(QString(999, 'a') + clef + "tail"), QString(999, 'a'));
}

TEST_F(CreateGroupTest, AGroupThatCannotBeStoredIsReportedWithItsTitle) {
    const GroupID existing = seedGroup("First");
    CreateGroup::storeGroup(units(), existing, "Second");
    finish();
    ASSERT_EQ(handler->reports().size(), 1);
    EXPECT_TRUE(handler->reports().front().startsWith("Could not store group \"Second\": "));
    ASSERT_EQ(handler->functions().size(), 1);
    EXPECT_TRUE(handler->functions()[0].contains("CreateGroup::storeGroup("));
    EXPECT_EQ(rows("file_group"), 1);
}

} // namespace
