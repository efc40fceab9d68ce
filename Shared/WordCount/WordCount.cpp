#include "Shared/WordCount/WordCount.h"

#include "Shared/WordCount/WordCountStream.h"
#include "Shared/WordCount/WordCounter.h"

namespace Shared {

std::size_t wordCount(QStringView text) {
    return WordCounter().count(text);
}

std::size_t wordCountUtf8(std::string_view text) {
    WordCountStream stream;
    stream.append(text);
    return stream.finish();
}

} // namespace Shared
