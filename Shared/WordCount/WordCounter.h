#pragma once

#include "Shared/WordCount/WordBreakCounter.h"

#include <QStringView>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Shared {

// Counts words by ICU's word break rules, most of the text without ICU: letters and digits of the
// alphabetic scripts (Latin, Greek, Cyrillic and the like, with their accents and combining marks), the
// characters that join them ("don't", "don’t", "3.14", "1,000", "l·l"), spaces of every kind, dashes,
// quotes, ellipses, emoji and other punctuation are followed here by the same rules. A space-separated
// stretch holding anything else (ideographs and the scripts ICU segments with a dictionary, the
// underscore, '@', joiners, flags, Hebrew, ill-formed UTF-8) is handed to ICU's iterator whole.
// Any thread; a counter is used by one thread at a time (it keeps its ICU iterator between calls).
class WordCounter {
public:
    WordCounter() = default;
    WordCounter(const WordCounter&) = delete;
    WordCounter& operator=(const WordCounter&) = delete;

    std::size_t count(QStringView text);
    // Ill-formed UTF-8 counts as ICU reads it: each ill-formed sequence stands for U+FFFD.
    std::size_t countUtf8(std::string_view text);

    // Where a text without ASCII white space may be cut into two pieces counted apart: after a
    // character that ends any word before it and starts none after it, at most `limit` bytes in and
    // in its second half when there is one; otherwise at a character start just before `limit` (a word
    // running across it then counts once in each piece). The text must be longer than `limit`, and
    // `limit` at least 8; the cut is never 0.
    std::size_t cutPosition(std::string_view text, std::size_t limit) const;

private:
    WordBreakCounter& icu();

    std::optional<WordBreakCounter> icu_;
};

} // namespace Shared
