#include "Penmark/Shell/DayData/PMKLabelFormatter.h"

#include <QLocale>

QString PMKLabelFormatter::pluralizeWordsFor(quint64 count) const {
    const QString noun = count == 1 ? tr("word") : tr("words");
    // Digits grouped as the user's locale groups them: "1,234" in English, "1.234" in German.
    return QStringLiteral("%1 %2").arg(QLocale().toString(count), noun);
}
