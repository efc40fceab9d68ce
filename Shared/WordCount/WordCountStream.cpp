#include "Shared/WordCount/WordCountStream.h"

namespace Shared {

namespace {

constexpr std::string_view asciiSpaces = " \t\n\v\f\r";

} // namespace

void WordCountStream::append(std::string_view text) {
    // A large piece goes in slices, so that what is held never grows much past the limit.
    while (text.size() > maximumHeldBytes) {
        appendSlice(text.substr(0, maximumHeldBytes));
        text.remove_prefix(maximumHeldBytes);
    }
    appendSlice(text);
}

void WordCountStream::appendSlice(std::string_view text) {
    if (!held_.empty()) {
        // Only the new text is searched: what is held has no white space.
        const std::size_t space = text.find_first_of(asciiSpaces);
        if (space == std::string_view::npos) {
            held_.append(text);
            countLongStretch();
            return;
        }
        held_.append(text.substr(0, space + 1));
        words_ += counter_.countUtf8(held_);
        held_.clear();
        text.remove_prefix(space + 1);
    }
    countThroughLastSpace(text);
}

std::uint64_t WordCountStream::finish() {
    words_ += counter_.countUtf8(held_);
    held_.clear();
    const std::uint64_t words = words_;
    words_ = 0;
    return words;
}

void WordCountStream::countThroughLastSpace(std::string_view text) {
    const std::size_t space = text.find_last_of(asciiSpaces);
    if (space != std::string_view::npos) {
        words_ += counter_.countUtf8(text.substr(0, space + 1));
        text.remove_prefix(space + 1);
    }
    held_.assign(text);
    countLongStretch();
}

void WordCountStream::countLongStretch() {
    std::size_t start = 0;
    while (held_.size() - start > maximumHeldBytes) {
        const std::string_view rest = std::string_view(held_).substr(start);
        const std::size_t cut = counter_.cutPosition(rest, maximumHeldBytes);
        words_ += counter_.countUtf8(rest.substr(0, cut));
        start += cut;
    }
    held_.erase(0, start);
}

} // namespace Shared
