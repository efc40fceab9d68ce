#pragma once

#include <QString>
#include <QVariant>

namespace Watchpanel {

// Turns an absent title into the empty text for display; a present text comes back unchanged. Any thread.
class NonNilStringValueTransformer {
public:
    static QVariant transformedValue(const QVariant& value) {
        return value.isNull() ? QVariant(QString()) : value;
    }
};

} // namespace Watchpanel
