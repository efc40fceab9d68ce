#pragma once

#include <QString>
#include <QStringView>
#include <source_location>

namespace Shared {

// Where a programming fault was noticed, as a fault report carries it.
struct FaultSite {
    QString function;
    QString file;
    int line = 0;

    // The caller's own function, source file and line.
    static FaultSite here(std::source_location location = std::source_location::current()) {
        return {QString::fromUtf8(location.function_name()), QString::fromUtf8(location.file_name()),
                static_cast<int>(location.line())};
    }
    // The caller's source file and line under a function name of the caller's choice.
    static FaultSite named(const QString& function,
                           std::source_location location = std::source_location::current()) {
        return {function, QString::fromUtf8(location.file_name()), static_cast<int>(location.line())};
    }
};

// The texts that open a programming-fault report of each library.
inline constexpr QStringView ledgerlineFaultPrefix = u"Program fault: ";
inline constexpr QStringView watchpanelFaultPrefix = u"Program fault:\n ";

inline QString programFaultText(QStringView prefix, const QString& message) {
    return prefix.toString() + message;
}

} // namespace Shared
