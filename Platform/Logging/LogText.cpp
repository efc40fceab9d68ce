#include "Platform/Logging/LogText.h"

#include <array>
#include <cstdio>

namespace {

void appendCode(std::string& out, const char* form, unsigned value) {
    std::array<char, 8> code{};
    std::snprintf(code.data(), code.size(), form, value);
    out += code.data();
}

} // namespace

std::string LogText::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
        };
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            appendCode(out, "\\x%02x", byte);
        } else if (byte == 0xc2 && next(1) >= 0x80 && next(1) <= 0x9f) {
            // C1 controls (U+0080 to U+009F): the next line (U+0085) and a terminal's control sequences.
            appendCode(out, "\\u%04x", next(1));
            ++i;
        } else if (byte == 0xe2 && next(1) == 0x80 && (next(2) == 0xa8 || next(2) == 0xa9)) {
            // The line and paragraph separators.
            appendCode(out, "\\u%04x", 0x2000u + next(2) - 0x80u);
            i += 2;
        } else {
            out += char(byte);
        }
    }
    return out;
}

std::string LogText::escaped(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return escaped(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}
