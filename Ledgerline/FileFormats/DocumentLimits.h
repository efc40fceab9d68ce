#pragma once

#include <cstddef>

namespace Ledgerline::DocumentLimits {

// Above these sizes a document is not read: its count is undetermined, never a huge allocation.
// Any thread (constants).
inline constexpr std::size_t mebibyte = std::size_t{1} << 20;
// A plain-text file, read whole.
inline constexpr std::size_t plainTextFileBytes = 64 * mebibyte;
// One entry of a zip container, declared or real size.
inline constexpr std::size_t zipEntryBytes = 64 * mebibyte;
// A rich-text file, read in pieces (embedded pictures make these large).
inline constexpr std::size_t richTextFileBytes = 512 * mebibyte;
// The text taken out of any document.
inline constexpr std::size_t extractedTextBytes = 64 * mebibyte;
// A compound (Word 97) file, whose allocation table grows with it.
inline constexpr std::size_t compoundFileBytes = 512 * mebibyte;
// One stream of a compound (Word 97) file.
inline constexpr std::size_t compoundStreamBytes = 64 * mebibyte;
// Groups of a rich-text file nested deeper than this make the file unreadable.
inline constexpr int richTextGroupDepth = 1000;
// Elements of a Word document's main part nested deeper than this make the document unreadable: the XML
// parser keeps every open element, so a small document of millions of nested elements would take
// gigabytes.
inline constexpr int wordElementDepth = 1000;

} // namespace Ledgerline::DocumentLimits
