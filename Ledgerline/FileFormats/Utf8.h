#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ledgerline {

// The offset of the first byte that does not belong to well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF), or none when the whole text is well-formed.
// Any thread.
LEDGERLINE_EXPORT std::optional<std::size_t> firstInvalidUtf8Offset(std::string_view text);

// How much of a text is well-formed UTF-8: its characters of two to four bytes, and its runs of bytes
// that belong to no well-formed character (each run counted once).
struct Utf8Census {
    std::size_t multiByteCharacters = 0;
    std::size_t invalidSequences = 0;
};
LEDGERLINE_EXPORT Utf8Census utf8Census(std::string_view text);

// The text with every run of bytes that belongs to no well-formed character replaced by one U+FFFD.
LEDGERLINE_EXPORT std::string replacingInvalidUtf8(std::string_view text);

// Appends one code point as UTF-8; surrogates and values above U+10FFFF become U+FFFD.
void appendUtf8CodePoint(std::string& out, std::uint32_t codePoint);

} // namespace Ledgerline
