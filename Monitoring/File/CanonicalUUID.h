#pragma once

#include "Monitoring/MonitoringExport.h"

#include <QString>
#include <optional>

namespace Monitoring {

// The canonical text of a UUID: 36 characters, groups of 8-4-4-4-12 hexadecimal digits joined by "-",
// letters upper-case. Digits of either case are accepted; braces and other forms are refused.
// Any thread.
MONITORING_EXPORT std::optional<QString> canonicalUUIDText(const QString& text);
MONITORING_EXPORT QString newCanonicalUUIDText();

} // namespace Monitoring
