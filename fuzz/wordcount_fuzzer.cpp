// libFuzzer target: the direct count must agree with ICU's word break iterator on any bytes, well-formed
// UTF-8 or not, counted whole, as UTF-16, and streamed in two pieces cut anywhere.

#include "Shared/WordCount/WordBreakCounter.h"
#include "Shared/WordCount/WordCountStream.h"
#include "Shared/WordCount/WordCounter.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses where the stream is cut; the rest is the text.
    const std::size_t cutChoice = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    static Shared::WordBreakCounter reference;
    static Shared::WordCounter counter;
    const std::size_t expected = reference.countUtf8(text);
    if (counter.countUtf8(text) != expected) {
        std::abort();
    }
    const QString utf16 = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (counter.count(utf16) != reference.count(utf16)) {
        std::abort();
    }
    Shared::WordCountStream stream;
    const std::size_t cut = text.empty() ? 0 : cutChoice * text.size() / 255;
    stream.append(text.substr(0, cut));
    stream.append(text.substr(cut));
    if (stream.finish() != expected) {
        std::abort();
    }
    return 0;
}
