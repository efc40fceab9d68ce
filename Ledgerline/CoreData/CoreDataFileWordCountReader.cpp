#include "Ledgerline/CoreData/CoreDataFileWordCountReader.h"

#include "Ledgerline/Util/ProgrammerError.h"
#include "Monitoring/Entities/CoreDataFileWordCount.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/Statement.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "Monitoring/Entities/StoreError.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

std::vector<WordCountData> CoreDataFileWordCountReader::allCurrentWordCounts() {
    std::vector<WordCountData> counts;
    for (const auto& fileID : allCountsAsIdentifier()) {
        if (auto current = currentWordCountForID(fileID)) {
            counts.push_back(std::move(*current));
        }
    }
    return counts;
}

std::optional<WordCountData> CoreDataFileWordCountReader::currentWordCountForID(const FileID& fileID) {
    const auto newest = CoreDataFileWordCount::newestForFileID(fileID, *context());
    if (!newest) {
        return std::nullopt;
    }
    return WordCountData(fileID, FileWordCount(newest->wordCount()));
}

QHash<QString, QString> CoreDataFileWordCountReader::unreadableReasons() {
    QHash<QString, QString> reasons;
    try {
        Statement statement(context()->connection()->handle(),
                            QStringLiteral("SELECT file_identifier, reason FROM unreadable_document"));
        while (statement.step()) {
            reasons.insert(statement.text(0), statement.text(1));
        }
    } catch (const StoreError& error) {
        // A store that could not make the table has no marks: documents are marked from their first count.
        spdlog::warn("the marks of unreadable documents could not be read: {}",
                     error.message().toStdString());
    }
    return reasons;
}

std::vector<FileID> CoreDataFileWordCountReader::allCountsAsIdentifier() {
    const QString function = QString::fromUtf8(Q_FUNC_INFO);
    std::vector<QVariantMap> rows;
    try {
        rows = CoreDataFileWordCount::fetchRequest().executeDictionariesInContext(
            *context(), {QStringLiteral("fileID")}, true);
    } catch (const StoreError& error) {
        programmerError(QStringLiteral("Could not fetch fileIDs as dictionary: ") + error.message() +
                            QStringLiteral("."),
                        function, QStringLiteral(__FILE__), __LINE__);
        return {};
    }
    std::vector<FileID> fileIDs;
    for (const auto& row : rows) {
        if (auto fileID = FileID::fromString(row.value(QStringLiteral("fileID")).toString())) {
            fileIDs.push_back(std::move(*fileID));
        }
    }
    return fileIDs;
}

} // namespace Ledgerline
