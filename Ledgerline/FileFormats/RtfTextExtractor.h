#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Ledgerline {

// Takes the plain text out of an RTF document, fed in pieces of any size. Groups and control words are
// followed; "\uN" (with "\ucN" fallback characters skipped) and "\'hh" (through the document's code page)
// give characters; "\binN" data is skipped; destinations that hold no body text (font, colour and style
// tables, document information, pictures, objects, field instructions, headers, footers and every "\*"
// group) are skipped, and so is hidden text ("\v" until "\v0" or "\plain"); a footnote's body stands apart
// from the words around its mark; "\par", "\line", "\tab", "\cell", "\row", "\page" and "\sect" are
// white space.
// Groups nested deeper than DocumentLimits::richTextGroupDepth, or more text than
// DocumentLimits::extractedTextBytes, make the document unreadable (FileFormatError).
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT RtfTextExtractor {
public:
    RtfTextExtractor();
    ~RtfTextExtractor();
    RtfTextExtractor(const RtfTextExtractor&) = delete;
    RtfTextExtractor& operator=(const RtfTextExtractor&) = delete;

    void feed(std::string_view bytes);
    // The text as UTF-8. A document cut short gives the text up to its end.
    std::string finish();

    // The whole document at once.
    static std::string textOf(std::string_view rtf);

private:
    enum class State : std::uint8_t { text, escape, word, parameter, hexFirst, hexSecond, binary };
    struct Group {
        bool skipped = false;
        bool hidden = false;    // "\v": hidden text, which is not counted
        bool separates = false; // a footnote's body: white space before and after it
        int fallbackLength = 1;
    };
    class CodePage;

    void openGroup();
    void closeGroup();
    void controlWord();
    void controlSymbol(char symbol);
    void useCodePage(int number);
    bool dropsCharacter();
    void textByte(unsigned char byte);
    void codePageByte(unsigned char byte);
    void appendUtf8(std::string_view utf8);
    void appendCodePoint(std::uint32_t codePoint);
    void flushCodePageBytes();
    void checkSize() const;
    bool skipping() const { return groups_.back().skipped || groups_.back().hidden; }

    State state_ = State::text;
    std::vector<Group> groups_;
    bool atGroupStart_ = false;
    std::string word_;
    std::string parameterDigits_;
    bool parameterNegative_ = false;
    int hexHigh_ = 0;
    std::uint64_t binaryLeft_ = 0;
    int fallbackLeft_ = 0;
    std::uint16_t pendingHighSurrogate_ = 0;
    std::string pendingBytes_;
    std::vector<std::unique_ptr<CodePage>> codePages_; // those opened, the default first
    std::unordered_map<int, CodePage*> codePageByNumber_;
    CodePage* codePage_ = nullptr;
    std::string text_;
};

} // namespace Ledgerline
