// libFuzzer target: the RTF text extractor on any bytes, fed in two pieces at a point the input chooses.
// The text must always be well-formed UTF-8, the same whichever way it was fed, and countable.

#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RtfTextExtractor.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordCount.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t cut = data[0] % size;
    std::string_view rtf(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string whole;
    try {
        whole = Ledgerline::RtfTextExtractor::textOf(rtf);
    } catch (const Ledgerline::FileFormatError&) {
        return 0;
    }
    Ledgerline::RtfTextExtractor pieces;
    pieces.feed(rtf.substr(0, cut < rtf.size() ? cut : rtf.size()));
    pieces.feed(rtf.substr(cut < rtf.size() ? cut : rtf.size()));
    if (pieces.finish() != whole || Ledgerline::firstInvalidUtf8Offset(whole)) {
        std::abort();
    }
    Shared::wordCountUtf8(whole);
    return 0;
}
