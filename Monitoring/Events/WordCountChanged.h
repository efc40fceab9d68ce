#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/File/FileID.h"

#include <cstdint>

namespace Monitoring {

// A file's stored word count changed from oldCount to newCount.
// Any thread (a value).
class MONITORING_EXPORT WordCountChanged final : public DomainEvent {
public:
    static inline const QString& eventName = EventName::wordCountChanged;

    WordCountChanged(FileID fileID, std::uint64_t from, std::uint64_t to);
    static WordCountChanged fromUserInfo(const QVariantMap& userInfo);

    const FileID& fileID() const { return fileID_; }
    std::uint64_t oldCount() const { return oldCount_; }
    std::uint64_t newCount() const { return newCount_; }
    QString name() const override { return eventName; }
    QVariantMap userInfo() const override;
    bool operator==(const WordCountChanged& other) const;

private:
    FileID fileID_;
    std::uint64_t oldCount_;
    std::uint64_t newCount_;
};

} // namespace Monitoring
