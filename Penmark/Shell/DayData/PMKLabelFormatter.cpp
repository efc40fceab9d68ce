#include "Penmark/Shell/DayData/PMKLabelFormatter.h"

#include <algorithm>
#include <limits>

QString PMKLabelFormatter::pluralizeWordsFor(quint64 count) const {
    // Digits grouped as the user's locale groups them ("1,234" in English, "1.234" in German), in the
    // language's plural form. No day holds more words than an int counts.
    const int words = static_cast<int>(std::min<quint64>(count, std::numeric_limits<int>::max()));
    return tr("%Ln word(s)", nullptr, words);
}
