#include "Ledgerline/FileFormats/Utf8.h"

#include "Shared/WordCount/Utf8Sequence.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace Ledgerline {

namespace {

// The length of the well-formed sequence of two to four bytes that starts at `i`, or 0 when none does.
std::size_t wellFormedSequenceLength(const unsigned char* bytes, std::size_t i, std::size_t size) {
    return Utf8Sequence::length(bytes + i, size - i);
}

} // namespace

std::optional<std::size_t> firstInvalidUtf8Offset(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Plain ASCII goes eight bytes at a time, straight to the first byte that is not.
        if (i + 8 <= size) {
            std::uint64_t block;
            std::memcpy(&block, bytes + i, 8);
            const std::uint64_t high = block & 0x8080808080808080ULL;
            if (high == 0) {
                i += 8;
                continue;
            }
            if constexpr (std::endian::native == std::endian::little) {
                i += static_cast<std::size_t>(std::countr_zero(high)) / 8;
            }
        }
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = wellFormedSequenceLength(bytes, i, size);
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return std::nullopt;
}

Utf8Census utf8Census(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    Utf8Census census;
    bool inInvalid = false;
    for (std::size_t i = 0; i < text.size();) {
        if (bytes[i] < 0x80) {
            inInvalid = false;
            ++i;
        } else if (const std::size_t length = wellFormedSequenceLength(bytes, i, text.size())) {
            inInvalid = false;
            ++census.multiByteCharacters;
            i += length;
        } else {
            census.invalidSequences += inInvalid ? 0 : 1;
            inInvalid = true;
            ++i;
        }
    }
    return census;
}

std::string replacingInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    bool inInvalid = false;
    for (std::size_t i = 0; i < text.size();) {
        if (bytes[i] < 0x80) {
            inInvalid = false;
            out.push_back(text[i]);
            ++i;
        } else if (const std::size_t length = wellFormedSequenceLength(bytes, i, text.size())) {
            inInvalid = false;
            out.append(text.substr(i, length));
            i += length;
        } else {
            if (!inInvalid) {
                appendUtf8CodePoint(out, 0xFFFD);
            }
            inInvalid = true;
            ++i;
        }
    }
    return out;
}

void appendUtf8CodePoint(std::string& out, std::uint32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        c = 0xFFFD;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace Ledgerline
