#include "Ledgerline/CoreData/UndoManager.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "StoreFixture.h"

#include <QFileInfo>
#include <cstdio>
#include <future>
#include <sys/stat.h>

using namespace Ledgerline;

namespace {

using PersistentStackTest = LedgerlineTest::StoreFixture;

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 0777;
}

TEST(PersistentStackConfigurationTest, NamesTheModelAndTheStoreFile) {
    const auto configuration = PersistentStack::sharedConfiguration();
    EXPECT_EQ(configuration.modelName, QStringLiteral("FileWordCount"));
    EXPECT_EQ(configuration.storeName, QStringLiteral("FileWordCount.sqlite"));
}

TEST_F(PersistentStackTest, CreatesAPrivateStoreWithItsFolderInWriteAheadMode) {
    ASSERT_TRUE(QFileInfo::exists(storePath()));
    EXPECT_EQ(modeOf(QFileInfo(storePath()).path()), 0700u);
    EXPECT_EQ(modeOf(storePath()), 0600u);
    EXPECT_EQ(scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
    EXPECT_EQ(scalar("PRAGMA user_version").toInt(), Monitoring::StoreConnection::schemaVersion);
    EXPECT_EQ(stack->storeURL(), storePath());
    EXPECT_NE(stack->persistentStoreCoordinator(), nullptr);
    ASSERT_NE(root(), nullptr);
    EXPECT_EQ(root()->persistentStore(), stack->persistentStoreCoordinator());
}

TEST_F(PersistentStackTest, TheUndoManagerIsTheRootContextsAndNoneWithoutARootContext) {
    EXPECT_EQ(stack->undoManager(), nullptr); // the store gives its root context none
    const auto undoManager = std::make_shared<UndoManager>();
    root()->setUndoManager(undoManager);
    EXPECT_EQ(stack->undoManager(), undoManager);

    std::vector<int> undone;
    undoManager->registerUndo([&] { undone.push_back(1); });
    undoManager->registerUndo([&] { undone.push_back(2); });
    undoManager->undo();
    EXPECT_TRUE(undoManager->canUndo());
    undoManager->removeAllActions();
    undoManager->undo();
    EXPECT_EQ(undone, std::vector<int>{2});
    EXPECT_FALSE(undoManager->canUndo());

    class StackWithoutRoot : public PersistentStack {
    public:
        using PersistentStack::PersistentStack;
        std::shared_ptr<RootManagedObjectContext> managedObjectContext() const override { return nullptr; }
    };
    const StackWithoutRoot withoutRoot(storePath(), stack->modelURL());
    EXPECT_EQ(withoutRoot.undoManager(), nullptr);
}

TEST_F(PersistentStackTest, ReopensAStoreAndKeepsItsContents) {
    ASSERT_TRUE(inTransaction([](UnitOfWork& self) {
        Monitoring::executeSQL(self.managedObjectContext()->connection()->handle(),
                               "INSERT INTO file_group (group_identifier, title) VALUES "
                               "('5C9F0B3E-2D7A-4E61-9A2B-0C1D2E3F4A5B', 'kept')");
    }));
    locator->setManagedObjectContext(nullptr);
    stack.reset();
    stack = std::make_unique<PersistentStack>(storePath(),
                                              PersistentStack::modelURLForModelName("FileWordCount"));
    locator->setManagedObjectContext(stack->managedObjectContext());
    EXPECT_EQ(rows("file_group"), 1);
}

// Writes each report to the standard error, where the death test looks for it.
class PrintingHandler : public ErrorHandler {
public:
    using ErrorHandler::handle;
    void handle(const std::exception* error) override {
        const auto* report = dynamic_cast<const ReportError*>(error);
        std::fprintf(stderr, "handled: %s\n",
                     report ? report->localizedDescription().toUtf8().constData() : "?");
    }
};

class PersistentStackDeathTest : public LedgerlineTest::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        locator->setErrorHandler(std::make_shared<PrintingHandler>());
    }
};

TEST_F(PersistentStackDeathTest, MissingModelIsReportedAndStopsTheProgram) {
    const QString store = folder.filePath("other/FileWordCount.sqlite");
    EXPECT_DEATH(
        PersistentStack(store, folder.filePath("Missing.momd")),
        "handled: Could not set-up persistent stack upon launch: creatingModelFailed.*Program stopped");
    EXPECT_DEATH(PersistentStack(store, PersistentStack::modelURLForModelName("OtherModel")),
                 "creatingModelFailed");
}

TEST_F(PersistentStackTest, AStoreThatCannotBeMadeLeavesNoContextAndSaysWhy) {
    // The store's folder would have to be made inside a plain file.
    QFile blocker(folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const PersistentStack blocked(folder.filePath("blocker/FileWordCount.sqlite"),
                                  PersistentStack::modelURLForModelName("FileWordCount"));
    EXPECT_EQ(blocked.managedObjectContext(), nullptr);
    EXPECT_FALSE(blocked.opening().problem.isEmpty());
    EXPECT_EQ(blocked.opening().keptAside, StoreOpening::KeptAside::no);
    EXPECT_TRUE(handler->reports().isEmpty());
}

} // namespace

namespace {

TEST(RootManagedObjectContextTest, LastOwnerOnTheStoreThreadEndsItWithoutWaitingForItself) {
    auto root = std::make_shared<RootManagedObjectContext>(Monitoring::StoreConnection::openInMemory());
    std::promise<void> released;
    std::promise<void> ended;
    root->perform([keep = root, released = released.get_future().share(), &ended]() mutable {
        released.wait();
        keep.reset();
        ended.set_value();
    });
    root.reset();
    released.set_value();
    EXPECT_EQ(ended.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

} // namespace
