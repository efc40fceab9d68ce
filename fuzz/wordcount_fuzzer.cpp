// libFuzzer target: the direct count of plain ASCII runs must agree with ICU's word break iterator on
// any well-formed UTF-8 text.

#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordBreakCounter.h"
#include "Shared/WordCount/WordCount.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Ledgerline::firstInvalidUtf8Offset(text)) {
        return 0;
    }
    static Shared::WordBreakCounter reference;
    if (Shared::wordCountUtf8(text) != reference.countUtf8(text)) {
        std::abort();
    }
    return 0;
}
