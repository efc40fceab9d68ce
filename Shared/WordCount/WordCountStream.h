#pragma once

#include "Shared/WordCount/WordCounter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Shared {

// Counts the words of UTF-8 text that arrives in pieces cut anywhere (even inside a character), in time
// linear in its length and in bounded memory. Words never run across ASCII white space, so everything
// up to the last white space is counted as it arrives and only the unfinished word after it is held
// back. A stretch without white space longer than maximumHeldBytes is counted in pieces of about that
// size, each cut where a word surely ends when the stretch has such a place in its last half, else at
// a character start: a word of more than a mebibyte then counts once per piece.
// Any thread; a stream is used by one thread at a time.
class WordCountStream {
public:
    static constexpr std::size_t maximumHeldBytes = std::size_t{1} << 20;

    WordCountStream() = default;
    WordCountStream(const WordCountStream&) = delete;
    WordCountStream& operator=(const WordCountStream&) = delete;

    void append(std::string_view text);
    // Counts what is held back and returns the words of everything appended; the stream is then empty
    // and may be used again.
    std::uint64_t finish();

private:
    void appendSlice(std::string_view text);
    void countThroughLastSpace(std::string_view text);
    void countLongStretch();

    WordCounter counter_;
    std::string held_;
    std::uint64_t words_ = 0;
};

} // namespace Shared
