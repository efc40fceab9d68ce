#pragma once

#include "Ledgerline/CoreData/CoreDataRepository.h"
#include "Monitoring/File/FileWordCountReader.h"

#include <QHash>
#include <QString>

namespace Ledgerline {

// Reads the current word counts: a file's current count is its newest record, by date and, among records
// of the same date, the one stored last.
// Store thread only (the unit of work's worker).
class LEDGERLINE_EXPORT CoreDataFileWordCountReader : public CoreDataRepository,
                                                      public Monitoring::FileWordCountReader {
public:
    using CoreDataRepository::CoreDataRepository;

    // One entry per file that has a record, in no fixed order. Records of an identifier that is no UUID
    // are left out.
    std::vector<Monitoring::WordCountData> allCurrentWordCounts() override;
    std::optional<Monitoring::WordCountData> currentWordCountForID(const Monitoring::FileID& fileID) override;
    // The reason of each document found unreadable at its last count, by file identifier.
    QHash<QString, QString> unreadableReasons();

private:
    std::vector<Monitoring::FileID> allCountsAsIdentifier();
};

} // namespace Ledgerline
