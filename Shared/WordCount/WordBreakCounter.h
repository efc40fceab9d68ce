#pragma once

#include <QStringView>
#include <cstddef>
#include <string_view>

struct UBreakIterator;
struct UText;

namespace Shared {

// Counts the words of a text with ICU's word break iterator: every segment whose rule status marks a
// word (letters, numbers, kana, ideographs) counts once; spaces and punctuation count for nothing.
// One counter holds one iterator and is reused for many spans; it is not shared between threads.
class WordBreakCounter {
public:
    WordBreakCounter();
    ~WordBreakCounter();
    WordBreakCounter(const WordBreakCounter&) = delete;
    WordBreakCounter& operator=(const WordBreakCounter&) = delete;

    std::size_t count(QStringView text);
    // The text must be valid UTF-8.
    std::size_t countUtf8(std::string_view text);

private:
    // Counts the words of an opened text, then closes it.
    std::size_t countText(UText* text);
    std::size_t countSegments();

    UBreakIterator* iterator_ = nullptr;
};

} // namespace Shared
