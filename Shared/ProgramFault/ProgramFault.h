#pragma once

#include <QString>
#include <QStringView>

namespace Shared {

// The texts that open a programming-fault report of each library. Any thread (constants and a pure
// function).
inline constexpr QStringView ledgerlineFaultPrefix = u"Program fault: ";
inline constexpr QStringView watchpanelFaultPrefix = u"Program fault:\n ";

inline QString programFaultText(QStringView prefix, const QString& message) {
    return prefix.toString() + message;
}

} // namespace Shared
