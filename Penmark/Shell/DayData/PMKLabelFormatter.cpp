#include "Penmark/Shell/DayData/PMKLabelFormatter.h"

QString PMKLabelFormatter::pluralizeWordsFor(quint64 count) const {
    const QString noun = count == 1 ? tr("word") : tr("words");
    return QStringLiteral("%1 %2").arg(count).arg(noun);
}
