#include "Ledgerline/CoreData/CoreDataFileWordCountWriter.h"

#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Entities/CoreDataFileWordCount.h"

namespace Ledgerline {

using namespace Monitoring;

CoreDataFileWordCountWriter::~CoreDataFileWordCountWriter() = default;

std::shared_ptr<Clock> CoreDataFileWordCountWriter::clock() {
    if (!clock_) {
        clock_ = ServiceLocator::sharedClock();
    }
    return clock_;
}

void CoreDataFileWordCountWriter::setClock(std::shared_ptr<Clock> clock) {
    clock_ = std::move(clock);
}

void CoreDataFileWordCountWriter::changeFileWordCount(const FileID& fileID, std::uint64_t count) {
    QDateTime date = clock()->currentTime();
    if (const auto newest = CoreDataFileWordCount::newestForFileID(fileID, *context())) {
        date = std::max(date, newest->date());
    }
    CoreDataFileWordCount::insert(fileID, count, date, *context());
}

} // namespace Ledgerline
