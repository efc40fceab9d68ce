#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"

#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/Clock.h"
#include "Monitoring/Entities/CoreDataFileWordCount.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "Monitoring/Entities/StoreError.h"

#include <functional>
#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

CoreDataFileWordCountWriter::CoreDataFileWordCountWriter(const UnitOfWork& unitOfWork,
                                                         std::shared_ptr<const Clock> clock)
    : CoreDataRepository(unitOfWork), clock_(std::move(clock)) {}

CoreDataFileWordCountWriter::~CoreDataFileWordCountWriter() = default;

void CoreDataFileWordCountWriter::setClock(std::shared_ptr<const Clock> clock) {
    clock_ = std::move(clock);
}

void CoreDataFileWordCountWriter::changeFileWordCount(const FileID& fileID, std::uint64_t count) {
    QDateTime date = clock_->currentTime();
    if (const auto newest = CoreDataFileWordCount::newestForFileID(fileID, *context())) {
        date = std::max(date, newest->date());
    }
    CoreDataFileWordCount::insert(fileID, count, date, *context());
}

namespace {

// Runs one statement on the unread marks; a store that could not make their table has none, which costs
// the marks only.
void onMarks(ManagedObjectContext& context, const QString& sql, const std::function<void(Statement&)>& bind) {
    try {
        Statement statement(context.connection()->handle(), sql);
        bind(statement);
        statement.step();
    } catch (const StoreError& error) {
        if ((error.code() & 0xff) != 1 /* SQLITE_ERROR: no such table */) {
            throw;
        }
        spdlog::warn("the mark of an unreadable document could not be kept: {}",
                     error.message().toStdString());
    }
}

} // namespace

void CoreDataFileWordCountWriter::markUnreadable(const FileID& fileID, const QString& reason,
                                                 const QString& detail) {
    onMarks(*context(),
            QStringLiteral(
                "INSERT INTO unreadable_document (file_identifier, reason, detail) VALUES (?, ?, ?) "
                "ON CONFLICT (file_identifier) DO UPDATE SET reason = excluded.reason, "
                "detail = excluded.detail WHERE reason != excluded.reason OR detail != excluded.detail"),
            [&](Statement& statement) {
                statement.bind(1, fileID.identifier());
                statement.bind(2, reason);
                statement.bind(3, detail);
            });
}

void CoreDataFileWordCountWriter::clearUnreadableMark(const FileID& fileID) {
    onMarks(*context(), QStringLiteral("DELETE FROM unreadable_document WHERE file_identifier = ?"),
            [&](Statement& statement) { statement.bind(1, fileID.identifier()); });
}

} // namespace Ledgerline
