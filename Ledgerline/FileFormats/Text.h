#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <string>
#include <string_view>

namespace Ledgerline {

// Text gathered piece by piece, in arrival order, joined with nothing in between.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT Text {
public:
    Text() = default;

    void appendString(std::string_view piece) { text_.append(piece); }
    const std::string& text() const { return text_; }
    std::string takeText() { return std::move(text_); }
    std::string& buffer() { return text_; }
    std::size_t size() const { return text_.size(); }
    void reserve(std::size_t bytes) { text_.reserve(bytes); }

private:
    std::string text_;
};

} // namespace Ledgerline
