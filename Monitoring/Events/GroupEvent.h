#pragma once

#include "Monitoring/Events/DomainEvent.h"
#include "Monitoring/Events/EventNames.h"
#include "Monitoring/Events/UserInfoReader.h"
#include "Monitoring/Group/GroupID.h"

namespace Monitoring {

// An event about one group that carries only the group's identifier ("group_id").
// Any thread (a value).
template <const QString& Name> class GroupEvent final : public DomainEvent {
public:
    static inline const QString& eventName = Name;

    explicit GroupEvent(GroupID groupID) : groupID_(std::move(groupID)) {}
    static GroupEvent fromUserInfo(const QVariantMap& userInfo) {
        return GroupEvent(UserInfoReader(userInfo, Name).groupID(UserInfoKey::groupID));
    }

    const GroupID& groupID() const { return groupID_; }
    QString name() const override { return Name; }
    QVariantMap userInfo() const override { return {{UserInfoKey::groupID, groupID_.identifier()}}; }
    bool operator==(const GroupEvent& other) const { return groupID_ == other.groupID_; }

private:
    GroupID groupID_;
};

using GroupAdded = GroupEvent<EventName::groupAdded>;
using GroupRemoved = GroupEvent<EventName::groupRemoved>;

} // namespace Monitoring
