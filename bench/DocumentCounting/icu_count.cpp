// icu_count FILE: the words of a UTF-8 file by ICU's word break iterator alone (segments whose rule
// status marks a word), the whole file read into memory first, and the milliseconds the count took
// without the reading. Prints "WORDS<TAB>MS ms". The benchmark's reference for what ICU costs by itself.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unicode/ubrk.h>
#include <unicode/utext.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icu_count FILE\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto start = std::chrono::steady_clock::now();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    UBreakIterator* iterator = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
    ubrk_setUText(iterator, utext, &status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "icu_count: %s\n", u_errorName(status));
        return 1;
    }
    unsigned long long words = 0;
    ubrk_first(iterator);
    while (ubrk_next(iterator) != UBRK_DONE) {
        words += ubrk_getRuleStatus(iterator) >= UBRK_WORD_NONE_LIMIT ? 1 : 0;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ubrk_close(iterator);
    utext_close(utext);
    std::printf("%llu\t%.1f ms\n", words, ms);
    return 0;
}
