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
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"

using namespace Ledgerline;
using namespace Monitoring;
using namespace LedgerlineTest;

namespace {

class BackgroundHandlersTest : public UseCaseFixture {
protected:
    void SetUp() override {
        UseCaseFixture::SetUp();
        missingHandler = FileMissingHandler::create(
            units(),
            [remove = std::make_shared<RemoveMonitor>(units())](const FileID& id) {
                remove->removeMonitorIfStored(id);
            },
            [stop = std::make_shared<StopMonitor>(units())](const FileID& id) {
                stop->stopMonitorIfStored(id);
            },
            alerts);
    }

    void announceMissing(const FileID& fileID) {
        publisher->publish(FileMonitorMissing(MissingURLInfo(fileID)));
    }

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

struct Answer {
    int button;
    const char* event;
    bool stored;
    bool paused;
};

class MissingFileAnswerTest : public BackgroundHandlersTest, public testing::WithParamInterface<Answer> {};

TEST_P(MissingFileAnswerTest, TheAnswerRemovesOrArchivesTheFile) {
    const FileID fileID = seedFile("gone.txt");
    alerts->answer = GetParam().button;
    announceMissing(fileID);
    finish();
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].message, "A file you added is now missing, most likely trashed.");
    EXPECT_EQ(alerts->shown[0].informativeText, "The file was previously located at: " + folder.path());
    EXPECT_EQ(alerts->shown[0].buttons, (QStringList{"Delete existing data", "Put data into archive"}));
    EXPECT_EQ(eventLines(), (QStringList{"File Monitor Missing " + fileID.identifier(),
                                         QString(GetParam().event) + " " + fileID.identifier()}));
    EXPECT_EQ(rows("monitored_file"), GetParam().stored ? 1 : 0);
    EXPECT_EQ(fileColumn(fileID, "paused").toInt(), GetParam().paused ? 1 : 0);
    EXPECT_TRUE(handler->reports().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Answers, MissingFileAnswerTest,
                         testing::Values(Answer{0, "File Monitor Removed", false, false},
                                         Answer{1, "File Monitor Stopped", true, true},
                                         Answer{-1, "File Monitor Stopped", true, true}));

TEST_F(BackgroundHandlersTest, AFileThatStaysMissingIsAskedAboutOnce) {
    const FileID fileID = seedFile("gone.txt");
    alerts->answer = 1;
    // The refresh goes on while the alert is open, and announces the file again.
    alerts->whileShown = [&] {
        announceMissing(fileID);
        finish();
    };
    announceMissing(fileID);
    announceMissing(fileID);
    finish();
    announceMissing(fileID);
    finish();
    EXPECT_EQ(alerts->shown.size(), 1u);

    // Found again, then gone again: a new state, a new question.
    alerts->whileShown = nullptr;
    publisher->publish(FileContentsChanged(fileID));
    announceMissing(fileID);
    finish();
    EXPECT_EQ(alerts->shown.size(), 2u);
    EXPECT_TRUE(handler->reports().isEmpty());
}

TEST_F(BackgroundHandlersTest, AMissingFileThatIsNotStoredIsAFaultWithoutAlert) {
    const FileID unknown;
    announceMissing(unknown);
    finish();
    EXPECT_TRUE(alerts->shown.empty());
    ASSERT_EQ(handler->reports().size(), 1);
    EXPECT_EQ(handler->reports()[0],
              "Program fault: Missing file " + unknown.identifier() + " not found in store");
    EXPECT_EQ(handler->functions(), QStringList{"fileMonitorMissing(_:)"});
}

TEST_F(BackgroundHandlersTest, DeletingTheDataOfAFileRemovedMeanwhileReportsNothing) {
    const FileID fileID = seedFile("gone.txt");
    alerts->answer = 0;
    announceMissing(fileID);
    ASSERT_TRUE(mainQueue->runNext());            // the handler looks the file up...
    RemoveMonitor(units()).removeMonitor(fileID); // ...and the window removes it before the answer
    finish();
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(rows("monitored_file"), 0);
    EXPECT_EQ(postedNames().count(EventName::fileMonitorRemoved), 1);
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
    EXPECT_EQ(handler->functions(), QStringList(3, "handleUnmonitorableURLInfo(_:)"));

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
    EXPECT_EQ(handler->functions(), QStringList{"accessingURLFailed(_:)"});

    invalid.reset();
    publisher->publish(AccessingURLFailed(QUrl::fromLocalFile(folder.filePath("other.txt"))));
    finish();
    EXPECT_EQ(handler->reports().size(), 1);
}

} // namespace
