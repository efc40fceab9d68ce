#include "Shared/WordCount/WordBreakCounter.h"

#include <stdexcept>
#include <string>
#include <unicode/ubrk.h>

namespace Shared {

namespace {

void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
    }
}

} // namespace

WordBreakCounter::WordBreakCounter() {
    UErrorCode status = U_ZERO_ERROR;
    iterator_ = ubrk_open(UBRK_WORD, "", nullptr, 0, &status);
    check(status, "could not open the word break iterator");
}

WordBreakCounter::~WordBreakCounter() {
    ubrk_close(iterator_);
}

std::size_t WordBreakCounter::count(QStringView text) {
    if (text.isEmpty()) {
        return 0;
    }
    UErrorCode status = U_ZERO_ERROR;
    utext_openUChars(&text_, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status);
    check(status, "could not open the text");
    return countText();
}

std::size_t WordBreakCounter::countUtf8(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    UErrorCode status = U_ZERO_ERROR;
    utext_openUTF8(&text_, text.data(), static_cast<int64_t>(text.size()), &status);
    check(status, "could not open the text");
    return countText();
}

std::size_t WordBreakCounter::countText() {
    UErrorCode status = U_ZERO_ERROR;
    ubrk_setUText(iterator_, &text_, &status);
    const std::size_t words = U_SUCCESS(status) ? countSegments() : 0;
    utext_close(&text_);
    check(status, "could not iterate the text");
    return words;
}

std::size_t WordBreakCounter::countSegments() {
    std::size_t words = 0;
    ubrk_first(iterator_);
    while (ubrk_next(iterator_) != UBRK_DONE) {
        if (ubrk_getRuleStatus(iterator_) >= UBRK_WORD_NONE_LIMIT) {
            ++words;
        }
    }
    return words;
}

} // namespace Shared
