#pragma once

#include "Monitoring/Group/GroupID.h"

namespace Monitoring {

// What a new group is stored with.
// Any thread (a value).
class MONITORING_EXPORT NewGroup {
public:
    NewGroup(GroupID groupID, QString title) : groupID_(std::move(groupID)), title_(std::move(title)) {}

    const GroupID& groupID() const { return groupID_; }
    const QString& title() const { return title_; }
    bool operator==(const NewGroup&) const = default;

private:
    GroupID groupID_;
    QString title_;
};

} // namespace Monitoring
