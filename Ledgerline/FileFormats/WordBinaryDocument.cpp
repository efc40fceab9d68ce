#include "Ledgerline/FileFormats/WordBinaryDocument.h"

#include "Ledgerline/FileFormats/CompoundFile.h"
#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/Utf8.h"

#include <QtEndian>
#include <array>
#include <cstdint>
#include <vector>

namespace Ledgerline {

namespace {

// The writer's sentence for what went wrong; the detail names the part of the document.
[[noreturn]] void unreadable(const QString& sentence, const QString& detail) {
    throw FileFormatError(sentence, QStringLiteral("The Word document cannot be read: %1.").arg(detail));
}

[[noreturn]] void unreadable(const QString& detail) {
    unreadable(QStringLiteral("This Word document is damaged: its text can't be found."), detail);
}

// Code page 1252 for the bytes 0x80 to 0x9F of 8-bit pieces; the other bytes are Latin-1.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Turns document characters into text: special characters become white space, and the instruction
// part of every field (between its begin and separator marks) is left out.
class TextBuilder {
public:
    void add(char16_t unit) {
        if (pendingHigh_ != 0) {
            char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                if (!inInstruction()) {
                    appendUtf8CodePoint(text_, 0x10000 + ((static_cast<std::uint32_t>(high) - 0xD800) << 10) +
                                                   (unit - 0xDC00));
                }
                return;
            }
            put(0xFFFD);
        }
        switch (unit) {
        case 0x13: // field begins: its instruction follows
            fields_.push_back(true);
            ++instructions_;
            return;
        case 0x14: // field separator: its result follows
            if (!fields_.empty() && fields_.back()) {
                fields_.back() = false;
                --instructions_;
            }
            return;
        case 0x15: // field ends
            if (!fields_.empty()) {
                if (fields_.back()) {
                    --instructions_;
                }
                fields_.pop_back();
            }
            return;
        case 0x0D:
        case 0x0B:
        case 0x0C:
        case 0x07:
            put('\n');
            return;
        case 0x09:
            put('\t');
            return;
        case 0x1E: // non-breaking hyphen
            put(0x2011);
            return;
        case 0x1F: // optional hyphen
            return;
        default:
            break;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            pendingHigh_ = unit;
        } else if (unit < 0x20) {
            put(' '); // pictures, objects, note references
        } else {
            put(unit);
        }
    }

    std::string take() {
        if (pendingHigh_ != 0) {
            pendingHigh_ = 0;
            put(0xFFFD);
        }
        return std::move(text_);
    }

private:
    bool inInstruction() const { return instructions_ > 0; }
    void put(std::uint32_t c) {
        if (!inInstruction()) {
            appendUtf8CodePoint(text_, c);
        }
    }

    std::string text_;
    std::vector<bool> fields_; // one per open field: true while in its instruction
    std::size_t instructions_ = 0;
    char16_t pendingHigh_ = 0;
};

} // namespace

std::string WordBinaryDocument::text() const {
    CompoundFile container(file_);
    std::optional<std::string> wordDocument = container.stream(u"WordDocument");
    if (!wordDocument) {
        unreadable(QStringLiteral("it has no WordDocument stream"));
    }
    std::string table0 = container.stream(u"0Table").value_or(std::string());
    std::string table1 = container.stream(u"1Table").value_or(std::string());
    return textOf(*wordDocument, table0, table1);
}

std::string WordBinaryDocument::textOf(const std::string& document, const std::string& table0,
                                       const std::string& table1) {
    // The file information block: a fixed base, then counted arrays of 16-bit, 32-bit and offset pairs.
    if (document.size() < 34 || qFromLittleEndian<quint16>(document.data()) != 0xA5EC) {
        unreadable(QStringLiteral("its file information block is missing"));
    }
    const std::uint16_t version = qFromLittleEndian<quint16>(document.data() + 2);
    const std::uint16_t flags = qFromLittleEndian<quint16>(document.data() + 0x0A);
    if (version < 0x00C1) {
        unreadable(QStringLiteral("This Word document is older than Word 97, which Penmark can't read."),
                   QStringLiteral("it was written by a version of Word older than Word 97"));
    }
    if (flags & 0x0100) {
        unreadable(QStringLiteral("This Word document is encrypted."), QStringLiteral("it is encrypted"));
    }
    std::size_t at = 32;
    const std::size_t shorts = qFromLittleEndian<quint16>(document.data() + at);
    at += 2 + 2 * shorts;
    if (at + 2 > document.size()) {
        unreadable(QStringLiteral("its file information block is cut short"));
    }
    const std::size_t longs = qFromLittleEndian<quint16>(document.data() + at);
    const std::size_t longsAt = at + 2;
    at = longsAt + 4 * longs;
    if (longs < 4 || at + 2 > document.size()) {
        unreadable(QStringLiteral("its file information block is cut short"));
    }
    const std::uint32_t mainTextLength = qFromLittleEndian<quint32>(document.data() + longsAt + 12);
    const std::size_t pairs = qFromLittleEndian<quint16>(document.data() + at);
    const std::size_t pairsAt = at + 2;
    constexpr std::size_t clxPair = 33;
    if (pairs <= clxPair || pairsAt + 8 * (clxPair + 1) > document.size()) {
        unreadable(QStringLiteral("its file information block has no piece table"));
    }
    const std::uint32_t clxOffset = qFromLittleEndian<quint32>(document.data() + pairsAt + 8 * clxPair);
    const std::uint32_t clxLength = qFromLittleEndian<quint32>(document.data() + pairsAt + 8 * clxPair + 4);
    const std::string& table = (flags & 0x0200) ? table1 : table0;
    if (clxLength == 0 || static_cast<std::uint64_t>(clxOffset) + clxLength > table.size()) {
        unreadable(QStringLiteral("its piece table lies outside the table stream"));
    }

    // The piece table follows any property blocks (0x01) as the one 0x02 block.
    std::size_t p = clxOffset;
    const std::size_t clxEnd = static_cast<std::size_t>(clxOffset) + clxLength;
    while (p < clxEnd && table[p] == 0x01) {
        if (p + 3 > clxEnd) {
            unreadable(QStringLiteral("its piece table is cut short"));
        }
        p += 3 + qFromLittleEndian<quint16>(table.data() + p + 1);
    }
    if (p + 5 > clxEnd || table[p] != 0x02) {
        unreadable(QStringLiteral("its piece table is missing"));
    }
    const std::uint32_t plcLength = qFromLittleEndian<quint32>(table.data() + p + 1);
    const std::size_t plcAt = p + 5;
    if (plcLength < 4 || plcAt + plcLength > clxEnd || (plcLength - 4) % 12 != 0) {
        unreadable(QStringLiteral("its piece table has an impossible size"));
    }
    const std::size_t pieces = (plcLength - 4) / 12;
    const std::size_t descriptorsAt = plcAt + 4 * (pieces + 1);

    TextBuilder builder;
    std::uint64_t produced = 0;
    for (std::size_t i = 0; i < pieces; ++i) {
        std::uint32_t cpStart = qFromLittleEndian<quint32>(table.data() + plcAt + 4 * i);
        std::uint32_t cpEnd = qFromLittleEndian<quint32>(table.data() + plcAt + 4 * (i + 1));
        if (cpEnd > mainTextLength) {
            cpEnd = mainTextLength;
        }
        if (cpEnd <= cpStart) {
            continue;
        }
        const std::uint32_t count = cpEnd - cpStart;
        produced += count;
        if (produced > DocumentLimits::extractedTextBytes) {
            unreadable(QStringLiteral("This Word document holds more text than Penmark counts."),
                       QStringLiteral("it holds more text than the limit"));
        }
        const std::uint32_t fc = qFromLittleEndian<quint32>(table.data() + descriptorsAt + 8 * i + 2);
        const bool compressed = (fc & 0x40000000U) != 0;
        const std::uint64_t offset = compressed ? (fc & 0x3FFFFFFFU) / 2 : (fc & 0x3FFFFFFFU);
        const std::uint64_t bytes = compressed ? count : 2ULL * count;
        if (offset + bytes > document.size()) {
            unreadable(QStringLiteral("a piece of text lies outside the document stream"));
        }
        for (std::uint32_t k = 0; k < count; ++k) {
            if (compressed) {
                auto byte = static_cast<unsigned char>(document[offset + k]);
                builder.add(byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80]
                                                        : static_cast<char16_t>(byte));
            } else {
                builder.add(
                    static_cast<char16_t>(qFromLittleEndian<quint16>(document.data() + offset + 2ULL * k)));
            }
        }
    }
    return builder.take();
}

} // namespace Ledgerline
