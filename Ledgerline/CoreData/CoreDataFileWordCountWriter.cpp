#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"

#include "Ledgerline/Util/Clock.h"
#include "Monitoring/Entities/CoreDataFileWordCount.h"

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

} // namespace Ledgerline
