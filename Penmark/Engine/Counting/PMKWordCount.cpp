#include "PMKWordCount.h"

QVariant PMKWordCount::dictionaryRepresentation() const {
    return QVariant::fromValue<quint64>(count_);
}

QString PMKWordCount::description() const {
    return QStringLiteral("PMKWordCount: %1").arg(count_);
}
