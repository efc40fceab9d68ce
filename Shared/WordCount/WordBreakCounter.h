#pragma once

#include <QStringView>
#include <cstddef>
#include <string_view>
#include <unicode/utext.h>

struct UBreakIterator;

namespace Shared {

// Counts the words of a text with ICU's word break iterator: every segment whose rule status marks a
// word (letters, numbers, kana, ideographs) counts once; spaces and punctuation count for nothing.
// One counter holds one iterator and one text handle and is reused for many spans, without allocating
// again. Any thread; a counter is used by one thread at a time.
class WordBreakCounter {
public:
    WordBreakCounter();
    ~WordBreakCounter();
    WordBreakCounter(const WordBreakCounter&) = delete;
    WordBreakCounter& operator=(const WordBreakCounter&) = delete;

    std::size_t count(QStringView text);
    // Ill-formed UTF-8 counts as ICU reads it: each ill-formed sequence stands for U+FFFD.
    std::size_t countUtf8(std::string_view text);

private:
    // Counts the words of the opened text, then closes it.
    std::size_t countText();
    std::size_t countSegments();

    UBreakIterator* iterator_ = nullptr;
    UText text_ = UTEXT_INITIALIZER;
};

} // namespace Shared
