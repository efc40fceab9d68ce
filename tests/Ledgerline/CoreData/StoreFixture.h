#pragma once

#include "Ledgerline/CoreData/PersistentStack.h"
#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/Util/ErrorHandler.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Shared/Dispatch/ManualExecutor.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <vector>

namespace LedgerlineTest {

// Keeps the localized description of every report it receives, from any thread.
class RecordingHandler : public Ledgerline::ErrorHandler {
public:
    using ErrorHandler::handle;
    void handle(const std::exception* error) override {
        if (error == nullptr) {
            return;
        }
        const auto* report = dynamic_cast<const Ledgerline::ReportError*>(error);
        std::lock_guard lock(mutex_);
        reports_.push_back(report != nullptr ? report->localizedDescription()
                                             : QString::fromUtf8(error->what()));
        if (report != nullptr) {
            functions_.push_back(
                report->userInfo().value(ErrorHandler::errorDomain + ".function").toString());
        }
    }
    QStringList reports() const {
        std::lock_guard lock(mutex_);
        return reports_;
    }
    QStringList functions() const {
        std::lock_guard lock(mutex_);
        return functions_;
    }

private:
    mutable std::mutex mutex_;
    QStringList reports_;
    QStringList functions_;
};

// A real store in a temporary folder, a shared locator whose main queue the test drains, a recording error
// handler and a shared domain-event publisher that records every posted event.
class StoreFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        locator->setMainQueue(mainQueue);
        locator->setErrorHandler(handler);
        Ledgerline::ServiceLocator::setSharedInstance(locator);
        Monitoring::DomainEventPublisher::setSharedInstance(publisher);
        recording = center->addObserver(QString(), nullptr,
                                        [this](const Notification& posted) { posted_.push_back(posted); });
        stack = std::make_unique<Ledgerline::PersistentStack>(
            storePath(), Ledgerline::PersistentStack::modelURLForModelName(QStringLiteral("FileWordCount")));
        locator->setManagedObjectContext(stack->managedObjectContext());
    }

    void TearDown() override {
        finish();
        Ledgerline::ServiceLocator::resetSharedInstance();
        Monitoring::DomainEventPublisher::resetSharedInstance();
    }

    QString storePath() const { return folder.filePath(QStringLiteral("store/FileWordCount.sqlite")); }
    std::shared_ptr<Ledgerline::RootManagedObjectContext> root() const {
        return stack->managedObjectContext();
    }

    // What the use cases under test are given: this store, the drained main queue, the recording handler
    // and the recording publisher.
    Ledgerline::UnitOfWorkFactory units() const { return locator->unitOfWorkFactory(); }

    // Waits for the store thread and runs the main queue until neither has anything left to do.
    void finish() {
        do {
            root()->waitUntilIdle();
        } while (mainQueue->drain() > 0);
    }

    // Runs the body in a unit of work of its own and waits for it to end; answers whether it was stored.
    bool inTransaction(const Ledgerline::UnitOfWork::Block& body) {
        auto unitOfWork = Ledgerline::unitOfWork();
        unitOfWork->onError([](const Ledgerline::UnitOfWorkError&) {}).executeNow(body);
        finish();
        return unitOfWork->stored();
    }

    // One value read through a connection of the test's own.
    QVariant scalar(const QString& sql) const {
        sqlite3* db = nullptr;
        QVariant result;
        if (sqlite3_open_v2(QFile::encodeName(storePath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                result = sqlite3_column_type(statement, 0) == SQLITE_INTEGER
                             ? QVariant(qlonglong(sqlite3_column_int64(statement, 0)))
                             : QVariant(QString::fromUtf8(
                                   reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return result;
    }
    qlonglong rows(const QString& table) const {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }

    QStringList postedNames() const {
        QStringList names;
        for (const auto& posted : posted_) {
            names.append(posted.name);
        }
        return names;
    }
    const std::vector<Notification>& posted() const { return posted_; }

    QTemporaryDir folder;
    std::shared_ptr<Dispatch::ManualExecutor> mainQueue = std::make_shared<Dispatch::ManualExecutor>();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<Ledgerline::ServiceLocator> locator = std::make_shared<Ledgerline::ServiceLocator>();
    std::shared_ptr<NotificationCenter> center = NotificationCenter::create();
    std::shared_ptr<Monitoring::DomainEventPublisher> publisher =
        std::make_shared<Monitoring::DomainEventPublisher>(center, mainQueue);
    std::unique_ptr<Ledgerline::PersistentStack> stack;

private:
    std::vector<Notification> posted_;
    NotificationToken recording;
};

} // namespace LedgerlineTest
