#pragma once

#include <QStringView>
#include <cstddef>
#include <string_view>

namespace Shared {

// The number of words in a text by Unicode word segmentation: "don't stop" has 2 words, "U.S.A." 1,
// "3.14 and 1,000" 3 and "-- -- !!" none. Most text is counted directly by the same rules (see
// WordCounter); the rest goes through ICU's word break iterator. Any thread (each call has its own
// iterator).
std::size_t wordCount(QStringView text);

// The same count over UTF-8 (ill-formed sequences count as U+FFFD), in bounded memory: a stretch of
// more than a mebibyte without white space counts in pieces (see WordCountStream).
std::size_t wordCountUtf8(std::string_view text);

} // namespace Shared
