#include "Ledgerline/Util/ErrorHandlerSource.h"
#include "Ledgerline/Util/ProgrammerError.h"
#include "Ledgerline/Util/ReportUnitOfWorkError.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "StoreFixture.h"

#include <QTimeZone>

using namespace Ledgerline;

namespace {

class FixedClock : public Clock {
public:
    QDateTime currentTime() const override { return QDateTime::fromSecsSinceEpoch(1000, QTimeZone::utc()); }
};

TEST(ServiceLocatorTest, NewSharedLocatorHasDefaultsAndResetForgetsWhatWasSet) {
    ServiceLocator::resetSharedInstance();
    auto first = ServiceLocator::sharedInstance();
    EXPECT_EQ(ServiceLocator::sharedInstance(), first);
    EXPECT_NE(first->clock(), nullptr);
    EXPECT_NE(first->errorHandler(), nullptr);
    EXPECT_NE(first->mainQueue(), nullptr);
    EXPECT_EQ(first->managedObjectContext(), nullptr);
    EXPECT_EQ(first->monitorVendor(), nullptr);
    EXPECT_EQ(first->unmonitorableURLHandler(), nullptr);

    first->setClock(std::make_shared<FixedClock>());
    EXPECT_EQ(ServiceLocator::sharedClock()->currentTime(),
              QDateTime::fromSecsSinceEpoch(1000, QTimeZone::utc()));
    ServiceLocator::resetSharedInstance();
    auto second = ServiceLocator::sharedInstance();
    EXPECT_NE(second, first);
    EXPECT_NE(second->clock()->currentTime(), QDateTime::fromSecsSinceEpoch(1000, QTimeZone::utc()));
    ServiceLocator::resetSharedInstance();
}

TEST(ServiceLocatorTest, ReportsGoToTheHandlerOfTheSharedLocatorAtTheMomentOfReporting) {
    auto locator = std::make_shared<ServiceLocator>();
    auto handler = std::make_shared<LedgerlineTest::RecordingHandler>();
    ServiceLocator::setSharedInstance(locator);
    programmerError("before", "f()", "file.cpp", 1);
    locator->setErrorHandler(handler);
    programmerError("after", "f()", "file.cpp", 2);
    EXPECT_EQ(handler->reports(), QStringList{"Program fault: after"});
    ServiceLocator::resetSharedInstance();
}

TEST(ServiceLocatorTest, ReportUnitOfWorkErrorReportsFromALaterTurnOfTheMainQueue) {
    auto locator = std::make_shared<ServiceLocator>();
    auto mainQueue = std::make_shared<Dispatch::ManualExecutor>();
    auto handler = std::make_shared<LedgerlineTest::RecordingHandler>();
    locator->setMainQueue(mainQueue);
    locator->setErrorHandler(handler);
    ServiceLocator::setSharedInstance(locator);

    auto callback =
        reportUnitOfWorkError(mainQueue, "Could not store ungrouped monitor", "AddMonitor", "file.cpp", 7);
    callback(UnitOfWorkError::executionError("bad"));
    EXPECT_TRUE(handler->reports().isEmpty());
    mainQueue->drain();
    EXPECT_EQ(handler->reports(),
              QStringList{"Could not store ungrouped monitor: UoW execution error:\nbad"});
    EXPECT_EQ(handler->functions(), QStringList{"AddMonitor"});
    ServiceLocator::resetSharedInstance();
}

using ServiceLocatorStoreTest = LedgerlineTest::StoreFixture;

TEST_F(ServiceLocatorStoreTest, EachUnitOfWorkHasItsOwnChildContextOfTheSameRoot) {
    auto first = unitOfWork();
    auto second = unitOfWork();
    EXPECT_NE(first, second);
    EXPECT_NE(first->managedObjectContext(), second->managedObjectContext());
    EXPECT_EQ(first->parentManagedObjectContext(), root());
    EXPECT_EQ(second->parentManagedObjectContext(), root());
    EXPECT_EQ(first->managedObjectContext()->connection(), stack->persistentStoreCoordinator());
}

TEST(ServiceLocatorDeathTest, MissingBootstrapStopsTheProgram) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    ServiceLocator::resetSharedInstance();
    EXPECT_DEATH(unitOfWork(), "before the file word-count store was set up");
    EXPECT_DEATH(ServiceLocator::sharedMonitorVendor(), "monitor vendor");
    EXPECT_DEATH(ServiceLocator::sharedUnmonitorableURLHandler(), "unmonitorable");
}

} // namespace
