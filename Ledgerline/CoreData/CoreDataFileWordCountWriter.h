#pragma once

#include "Ledgerline/CoreData/CoreDataRepository.h"
#include "Monitoring/File/FileWordCountWriter.h"

namespace Ledgerline {

class Clock;

// Adds one dated record per new count; records are never changed or deleted. Keeps the marks of the
// documents that could not be read.
//
// A record is dated by the clock, but never earlier than the file's newest record: after the system clock
// was set back, the count written last is still the newest one.
// Store thread only (the unit of work's worker).
class LEDGERLINE_EXPORT CoreDataFileWordCountWriter : public CoreDataRepository,
                                                      public Monitoring::FileWordCountWriter {
public:
    CoreDataFileWordCountWriter(const UnitOfWork& unitOfWork, std::shared_ptr<const Clock> clock);
    ~CoreDataFileWordCountWriter() override;

    const std::shared_ptr<const Clock>& clock() const { return clock_; }
    void setClock(std::shared_ptr<const Clock> clock);

    void changeFileWordCount(const Monitoring::FileID& fileID, std::uint64_t count) override;
    // In the store's table of unreadable documents, written in the unit of work's transaction.
    void markUnreadable(const Monitoring::FileID& fileID, const QString& reason,
                        const QString& detail) override;
    void clearUnreadableMark(const Monitoring::FileID& fileID) override;

private:
    // Shared: the program's one clock.
    std::shared_ptr<const Clock> clock_;
};

} // namespace Ledgerline
