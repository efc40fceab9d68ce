#pragma once

#include "Monitoring/Group/GroupID.h"

#include <QString>

namespace Watchpanel {

// One group as the window shows it. Any thread (a value).
struct GroupData {
    Monitoring::GroupID groupID;
    QString title;

    bool operator==(const GroupData&) const = default;
};

} // namespace Watchpanel
