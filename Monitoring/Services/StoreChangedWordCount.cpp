#include "StoreChangedWordCount.h"

#include "Monitoring/Events/FileReadabilityChecked.h"
#include "Monitoring/Events/WordCountChanged.h"

namespace Monitoring {

StoreChangedWordCount::StoreChangedWordCount(FileWordCountWriter& fileWordCountWriter,
                                             FileWordCountReader& fileWordCountReader)
    : writer_(fileWordCountWriter), reader_(fileWordCountReader) {}

StoreChangedWordCount::~StoreChangedWordCount() = default;

void StoreChangedWordCount::storeChangedWordCount(const FileWordCountValue& newCount, const FileID& fileID,
                                                  DomainEventQueue& domainEventQueue) {
    if (!newCount.hasValue()) {
        if (!newCount.unreadableReason().isEmpty()) {
            writer_.markUnreadable(fileID, newCount.unreadableReason(), newCount.unreadableDetail());
            domainEventQueue.enqueue(
                FileReadabilityChecked(fileID, newCount.unreadableReason(), newCount.unreadableDetail()));
        }
        return;
    }
    writer_.clearUnreadableMark(fileID);
    domainEventQueue.enqueue(FileReadabilityChecked(fileID, QString()));
    const std::uint64_t count = newCount.displayValue();
    const auto stored = reader_.currentWordCountForID(fileID);
    // A stored count that is undetermined compares as 0.
    const std::uint64_t oldCount = stored ? stored->displayWordCount() : 0;
    if (stored && count == oldCount) {
        return;
    }
    writer_.changeFileWordCount(fileID, count);
    domainEventQueue.enqueue(WordCountChanged(fileID, oldCount, count));
}

} // namespace Monitoring
