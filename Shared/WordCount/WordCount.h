#pragma once

#include <QStringView>
#include <cstddef>
#include <string_view>

namespace Shared {

// The number of words in a text by Unicode word segmentation: "don't stop" has 2 words, "U.S.A." 1,
// "3.14 and 1,000" 3 and "-- -- !!" none. Runs of plain ASCII are counted directly by the same rules;
// everything else goes through ICU's word break iterator.
std::size_t wordCount(QStringView text);

// The same count over UTF-8; the text must be valid UTF-8.
std::size_t wordCountUtf8(std::string_view text);

} // namespace Shared
