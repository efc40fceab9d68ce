#pragma once

#include "Monitoring/Entities/EntityDescription.h"
#include "Monitoring/MonitoringExport.h"

namespace Monitoring {

// The model "FileWordCount": the entities "File", "Group" and "FileWordCount" of the store.
// Store thread only: the thread that owns the store connection.
class MONITORING_EXPORT FileWordCountModel {
public:
    static inline const QString modelName = QStringLiteral("FileWordCount");

    static const EntityDescription& fileEntity();
    static const EntityDescription& groupEntity();
    static const EntityDescription& fileWordCountEntity();
    // The entity of that name; an unknown name is a NamedException.
    static const EntityDescription& entityNamed(const QString& name);
};

} // namespace Monitoring
