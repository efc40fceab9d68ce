#include "Ledgerline/UseCases/CreateMonitorOutsideGroup.h"
#include "Ledgerline/UseCases/FileMissingHandler.h"
#include "Ledgerline/UseCases/InvalidDataHandler.h"
#include "Ledgerline/UseCases/ObtainCountForNewFiles.h"
#include "Ledgerline/UseCases/RemoveMonitor.h"
#include "Ledgerline/UseCases/StopMonitor.h"
#include "Monitoring/Events/AccessingURLFailed.h"
#include "Monitoring/Events/FileEvent.h"
#include "Monitoring/Events/FileMonitorMissing.h"
#include "Monitoring/Services/MonitorFile.h"
#include "Monitoring/URL/Bookmarker.h"
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"

using namespace Ledgerline;
using namespace Monitoring;
using namespace LedgerlineTest;

namespace {

class BackgroundHandlersTest : public UseCaseFixture {
protected:
    void SetUp() override {
        UseCaseFixture::SetUp();
        missingHandler = makeMissingHandler();
    }

    std::shared_ptr<FileMissingHandler> makeMissingHandler() {
        return FileMissingHandler::create(
            units(),
            [remove = std::make_shared<RemoveMonitor>(units())](const std::vector<FileID>& ids) {
                remove->removeMonitorsIfStored(ids);
            },
            [stop = std::make_shared<StopMonitor>(units())](const std::vector<FileID>& ids) {
                stop->stopMonitorsIfStored(ids);
            },
            question);
    }

    void announceMissing(const std::vector<FileID>& fileIDs) {
        for (const auto& fileID : fileIDs) {
            publisher->publish(FileMonitorMissing(MissingURLInfo(fileID)));
        }
        finish();
    }

    // Stores `count` monitored files in one transaction, as "doc-<n>.txt".
    std::vector<FileID> seedFiles(int count) {
        std::vector<FileID> fileIDs(static_cast<std::size_t>(count));
        EXPECT_TRUE(inTransaction([&](UnitOfWork& self) {
            CoreDataFileStore store(self);
            for (int i = 0; i < count; ++i) {
                const QString name = QStringLiteral("doc-%1.txt").arg(i);
                const auto bookmark = Bookmarker().bookmarkFromURL(LocalURL(write(name)), fileIDs[i]);
                store.addFile(NewFile(fileIDs[i], name, folder.path(), *bookmark));
            }
        }));
        return fileIDs;
    }

    std::vector<FileID> listedIDs() const {
        std::vector<FileID> ids;
        for (const auto& document : question->listed) {
            ids.push_back(document.fileID);
        }
        return ids;
    }

    void answer(std::optional<MissingFilesQuestion::Answer> answer, std::vector<FileID> chosen = {}) {
        ASSERT_TRUE(question->completion);
        auto completion = std::exchange(question->completion, nullptr);
        completion({answer, std::move(chosen)});
        finish();
    }

    int pausedCount() const { return scalar("SELECT count(*) FROM monitored_file WHERE paused = 1").toInt(); }

    std::shared_ptr<FakeMissingFilesQuestion> question = std::make_shared<FakeMissingFilesQuestion>();
    std::shared_ptr<FakeAlertPanel> alerts = std::make_shared<FakeAlertPanel>();
    std::shared_ptr<FileMissingHandler> missingHandler;
};

TEST_F(BackgroundHandlersTest, ANewFileIsAnnouncedAsChangedRightAfterItWasAdded) {
    auto firstCount = ObtainCountForNewFiles::create(publisher);
    const FileID fileID;
    CreateMonitorOutsideGroup(units(), std::make_shared<MonitorFile>(locator->monitorVendor()), alerts)
        .createMonitor(NewMonitor(LocalURL(write("new.txt")), fileID));
    finish();
    EXPECT_EQ(eventLines(), (QStringList{"File Monitor Added " + fileID.identifier(),
                                         "File Contents Changed " + fileID.identifier()}));

    firstCount.reset();
    publisher->publish(FileMonitorAdded(fileID));
    finish();
    EXPECT_EQ(posted().size(), 3u);
}

TEST_F(BackgroundHandlersTest, ThousandsOfMissingFilesAreListedInOneQuestion) {
    const auto fileIDs = seedFiles(2001);
    const std::vector<FileID> first(fileIDs.begin(), fileIDs.end() - 1);
    announceMissing(first);
    ASSERT_EQ(question->asked, 1);
    ASSERT_EQ(question->listed.size(), 2000u);
    EXPECT_EQ(question->listed[0],
              (MissingFilesQuestion::Document{fileIDs[0], "doc-0.txt", folder.filePath("doc-0.txt")}));
    EXPECT_EQ(listedIDs(), first);

    // The next refreshes announce them again while the question is open, and one more file went missing.
    announceMissing(fileIDs);
    announceMissing(fileIDs);
    EXPECT_EQ(question->asked, 1);
    EXPECT_EQ(listedIDs(), fileIDs);
    // Nothing changes while the question waits for its answer.
    EXPECT_EQ(rows("monitored_file"), 2001);
    EXPECT_EQ(pausedCount(), 0);
    EXPECT_TRUE(handler->reports().isEmpty());
}

struct ChosenAnswer {
    MissingFilesQuestion::Answer answer;
    const char* event;
    int storedAfter;
    int pausedAfter;
};

class MissingFilesAnswerTest : public BackgroundHandlersTest,
                               public testing::WithParamInterface<ChosenAnswer> {};

TEST_P(MissingFilesAnswerTest, TheAnswerAppliesToTheChosenFilesOnly) {
    const auto fileIDs = seedFiles(3);
    announceMissing(fileIDs);
    answer(GetParam().answer, {fileIDs[0], fileIDs[2]});
    EXPECT_EQ(rows("monitored_file"), GetParam().storedAfter);
    EXPECT_EQ(pausedCount(), GetParam().pausedAfter);
    EXPECT_EQ(fileColumn(fileIDs[1], "paused").toInt(), 0);
    EXPECT_EQ(postedNames().count(GetParam().event), 2);

    // The file left out is asked about again at the next refresh, alone.
    announceMissing(fileIDs);
    EXPECT_EQ(question->asked, 2);
    EXPECT_EQ(listedIDs(), std::vector<FileID>{fileIDs[1]});
    EXPECT_TRUE(handler->reports().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MissingFilesAnswerTest,
    testing::Values(ChosenAnswer{MissingFilesQuestion::Answer::deleteData, "File Monitor Removed", 1, 0},
                    ChosenAnswer{MissingFilesQuestion::Answer::keepAsArchive, "File Monitor Stopped", 3, 2}));

TEST_F(BackgroundHandlersTest, AQuestionLeftUnansweredChangesNothingAndIsAskedAgain) {
    const auto fileIDs = seedFiles(3);
    announceMissing(fileIDs);
    // Closed without an answer: the ticked files are not an answer.
    answer(std::nullopt, fileIDs);
    EXPECT_EQ(rows("monitored_file"), 3);
    EXPECT_EQ(pausedCount(), 0);
    announceMissing(fileIDs);
    EXPECT_EQ(question->asked, 2);
    EXPECT_EQ(listedIDs(), fileIDs);

    // The program ends with the question open: nothing changes, and the next start asks again.
    missingHandler.reset();
    question = std::make_shared<FakeMissingFilesQuestion>();
    finish();
    EXPECT_EQ(rows("monitored_file"), 3);
    EXPECT_EQ(pausedCount(), 0);
    EXPECT_EQ(postedNames().count(EventName::fileMonitorStopped), 0);
    EXPECT_EQ(postedNames().count(EventName::fileMonitorRemoved), 0);
    missingHandler = makeMissingHandler();
    announceMissing(fileIDs);
    EXPECT_EQ(listedIDs(), fileIDs);
}

TEST_F(BackgroundHandlersTest, AFileFoundAgainAndLostAgainIsAskedAboutAgain) {
    const auto fileIDs = seedFiles(1);
    announceMissing(fileIDs);
    answer(MissingFilesQuestion::Answer::keepAsArchive, fileIDs);
    announceMissing(fileIDs);
    EXPECT_EQ(question->asked, 1);

    publisher->publish(FileContentsChanged(fileIDs[0]));
    announceMissing(fileIDs);
    EXPECT_EQ(question->asked, 2);
}

TEST_F(BackgroundHandlersTest, AMissingFileThatIsNotStoredIsAFaultWithoutQuestion) {
    const FileID unknown;
    announceMissing({unknown});
    EXPECT_EQ(question->asked, 0);
    ASSERT_EQ(handler->reports().size(), 1);
    EXPECT_EQ(handler->reports()[0],
              "Program fault: Missing file " + unknown.identifier() + " not found in store");
    ASSERT_EQ(handler->functions().size(), 1);
    EXPECT_TRUE(handler->functions()[0].contains("FileMissingHandler::lookUpWaitingFiles("));
}

TEST_F(BackgroundHandlersTest, DeletingTheDataOfAFileRemovedMeanwhileReportsNothing) {
    const auto fileIDs = seedFiles(2);
    announceMissing(fileIDs);
    RemoveMonitor(units()).removeMonitor(fileIDs[0]); // the window removes one before the answer
    finish();
    answer(MissingFilesQuestion::Answer::deleteData, fileIDs);
    EXPECT_EQ(rows("monitored_file"), 0);
    EXPECT_EQ(postedNames().count(EventName::fileMonitorRemoved), 2);
    EXPECT_EQ(handler->reports(), QStringList());
}

class InvalidDataHandlerTest : public UseCaseFixture {
protected:
    void SetUp() override {
        UseCaseFixture::SetUp();
        invalid = InvalidDataHandler::create(*publisher, handler, registry);
    }
    URLInfo infoFor(const QString& path) { return URLInfo(FileID(), LocalURL(path), false); }
    std::shared_ptr<InvalidDataHandler> invalid;
};

TEST_F(InvalidDataHandlerTest, UncountableFilesAreReportedOncePerState) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.txt"));
    const auto folderInfo = infoFor(folder.filePath("folder.txt"));
    const auto unsupported = infoFor(write("picture.png"));
    const auto vanished = infoFor(write("vanished.md"));
    ASSERT_TRUE(QFile::remove(folder.filePath("vanished.md")));

    for (int refresh = 0; refresh < 2; ++refresh) {
        invalid->handleUnmonitorableURLInfo(folderInfo);
        invalid->handleUnmonitorableURLInfo(unsupported);
        invalid->handleUnmonitorableURLInfo(vanished);
    }
    const QString folderURL = QUrl::fromLocalFile(folder.filePath("folder.txt")).toString();
    const QString pngURL = QUrl::fromLocalFile(folder.filePath("picture.png")).toString();
    const QString mdURL = QUrl::fromLocalFile(folder.filePath("vanished.md")).toString();
    EXPECT_EQ(
        handler->reports(),
        (QStringList{"Program fault: Unhandled unmonitorable URL " + folderURL,
                     "The file type of " + pngURL +
                         " is not supported and should not have been allowed in the first place. Maybe the "
                         "file was renamed and this extension is not recognized?",
                     "The file " + mdURL + " does not exist, which should have been handled already."}));
    ASSERT_EQ(handler->functions().size(), 3);
    for (const QString& function : handler->functions()) {
        EXPECT_TRUE(function.contains("InvalidDataHandler::handleUnmonitorableURLInfo("))
            << function.toStdString();
    }

    publisher->publish(FileContentsChanged(unsupported.fileID()));
    finish();
    invalid->handleUnmonitorableURLInfo(unsupported);
    EXPECT_EQ(handler->reports().size(), 4);
}

TEST_F(InvalidDataHandlerTest, AFileThatCannotBeReadIsReportedOnce) {
    const QUrl url = QUrl::fromLocalFile(folder.filePath("locked.txt"));
    publisher->publish(AccessingURLFailed(url));
    publisher->publish(AccessingURLFailed(url));
    finish();
    EXPECT_EQ(handler->reports(), QStringList{"Could not retrieve data from: " + url.toString()});
    ASSERT_EQ(handler->functions().size(), 1);
    EXPECT_TRUE(handler->functions()[0].contains("InvalidDataHandler::accessingURLFailed("));

    invalid.reset();
    publisher->publish(AccessingURLFailed(QUrl::fromLocalFile(folder.filePath("other.txt"))));
    finish();
    EXPECT_EQ(handler->reports().size(), 1);
}

} // namespace
