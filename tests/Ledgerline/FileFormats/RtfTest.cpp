#include "DocumentFixtures.h"
#include "Ledgerline/FileFormats/DocumentWordCounts.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RtfTextExtractor.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/ThreadCpuTimer.h"

#include <QDir>
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>

using Ledgerline::RtfTextExtractor;
using Monitoring::FileWordCountValue;

namespace {

struct RtfCase {
    const char* name;
    std::string rtf;
    std::string text;
};

class RtfText : public testing::TestWithParam<RtfCase> {};

TEST_P(RtfText, ExtractsTheBodyText) {
    EXPECT_EQ(RtfTextExtractor::textOf(GetParam().rtf), GetParam().text);
}

TEST_P(RtfText, GivesTheSameTextFedOneByteAtATime) {
    RtfTextExtractor extractor;
    for (char c : GetParam().rtf) {
        extractor.feed(std::string_view(&c, 1));
    }
    EXPECT_EQ(extractor.finish(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RtfText,
    testing::Values(
        RtfCase{"plain", R"({\rtf1\ansi Hello {\b bold} world.})", "Hello bold world."},
        RtfCase{"paragraphsAndBreaks", "{\\rtf1 one\\par two\\line three\\tab four\\cell five\\\nsix}",
                "one\ntwo\nthree\tfour\tfive\nsix"},
        RtfCase{"lineEndsInTheFileAreNotText", "{\\rtf1 con\r\ncat}", "concat"},
        RtfCase{
            "tables",
            R"({\rtf1{\fonttbl{\f0 Times;}}{\colortbl;\red0\green0\blue0;}{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}Body})",
            "Body"},
        RtfCase{
            "ignorableAndFieldInstruction",
            R"({\rtf1 {\*\generator Writer}{\field{\*\fldinst HYPERLINK "http://x"}{\fldrslt link}} end})",
            "link end"},
        RtfCase{"pictureAndBinaryData", "{\\rtf1 a{\\pict\\pngblip 89504e47}b{\\bin4 }{}\\}c}", "abc"},
        RtfCase{"unicodeWithFallback", R"({\rtf1 caf\u233?s {\uc2\u8364\'80\'80} \u-3913?x})",
                "caf\xC3\xA9s \xE2\x82\xAC \xEF\x82\xB7x"},
        RtfCase{"surrogatePair", R"({\rtf1 \u55357?\u56832?!})", "\xF0\x9F\x98\x80!"},
        RtfCase{"codePageBytes", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})",
                "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        RtfCase{"doubleByteCodePage", R"({\rtf1\ansi\ansicpg932 \'93\'fa\'96\'7b})",
                "\xE6\x97\xA5\xE6\x9C\xAC"},
        RtfCase{"codePagesSwitchedBackAndForth",
                R"({\rtf1\ansicpg1251 \'cf\ansicpg99999 \'e9\ansicpg1251 \'cf\ansicpg99999 \'e9})",
                "\xD0\x9F\xC3\xA9\xD0\x9F\xC3\xA9"},
        RtfCase{"defaultCodePage", R"({\rtf1\ansi \'93quoted\'94 na\'efve})",
                "\xE2\x80\x9Cquoted\xE2\x80\x9D na\xC3\xAFve"},
        RtfCase{"escapesAndSymbols", R"({\rtf1 \{x\} a\~b c\_d e\-f \emdash})",
                "{x} a\xC2\xA0"
                "b c\xE2\x80\x91"
                "d ef \xE2\x80\x94"},
        RtfCase{"headersAndFootersLeftOut", R"({\rtf1{\header page head}{\footerl foot}text})", "text"},
        RtfCase{"cutShort", R"({\rtf1 partial {\b text)", "partial text"},
        // Hidden text is not the document's text; "\v0", "\plain" and the group's end show again.
        RtfCase{"hiddenTextLeftOut",
                R"({\rtf1 shown{\v hidden words} again \v secret\v0  more \v x\plain  end {\v\par})",
                "shown again  more  end "},
        // A footnote's body follows its mark in the file: it stands apart from the words around it.
        RtfCase{"footnoteBodyApart",
                R"({\rtf1 word{\super\chftn}{\footnote\pard\plain{\super\chftn} note {\i body}}next})",
                "word\n note body\nnext"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(RtfLimits, DeeplyNestedGroupsAreRefusedQuickly) {
    std::string rtf = "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "}";
    // Work on this thread, which a loaded machine does not stretch.
    const ThreadCpuTimer timer;
    EXPECT_THROW(RtfTextExtractor::textOf(rtf), Ledgerline::FileFormatError);
    EXPECT_LT(timer.elapsed(), 1000);
    // Nesting below the limit is fine.
    EXPECT_EQ(
        RtfTextExtractor::textOf("{\\rtf1 " + std::string(500, '{') + "x" + std::string(500, '}') + "}"),
        "x");
}

TEST(RtfLimits, HugeParametersAndLongWordsStayBounded) {
    std::string rtf =
        "{\\rtf1 \\" + std::string(100000, 'a') + "99999999999999999999 ok \\bin99999999999999999";
    EXPECT_EQ(RtfTextExtractor::textOf(rtf), "ok ");
}

// The rich-text strategy looks at the contents: RTF, Word 97 or a Word document under any of its names.
TEST(RichTextStrategy, SniffsTheContentAndGivesTheReasonOfFailures) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    std::ostringstream log;
    auto previous = spdlog::default_logger();
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(log);
    sink->set_pattern("%v");
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));

    EXPECT_EQ(Ledgerline::richTextFileWordCount(folder.write("a.rtf", R"({\rtf1 three little words})")),
              FileWordCountValue::value(3));
    EXPECT_EQ(Ledgerline::richTextFileWordCount(folder.write("b.doc", R"({\rtf1 rich text in a doc})")),
              FileWordCountValue::value(5));
    EXPECT_EQ(Ledgerline::richTextFileWordCount(
                  folder.write("c.doc", Fixtures::wordBinaryDocument({{u"Word ninety seven", true}}))),
              FileWordCountValue::value(3));
    Fixtures::writeDocx(folder.path("d.rtf"), "<w:p><w:r><w:t>zipped words</w:t></w:r></w:p>");
    EXPECT_EQ(Ledgerline::richTextFileWordCount(folder.path("d.rtf")), FileWordCountValue::value(2));
    // A plain-text file named .doc is read as the text it is, as word processors do.
    EXPECT_EQ(Ledgerline::richTextFileWordCount(folder.write("g.doc", "an old letter saved as doc")),
              FileWordCountValue::value(6));
    EXPECT_EQ(log.str(), "");

    // A rich-text package is a folder: never read as a document.
    QDir().mkpath(folder.path("f.rtfd"));
    folder.write("f.rtfd/TXT.rtf", R"({\rtf1 inside})");
    for (const QString& path :
         {folder.write("e.rtf", "not rich text at all"), folder.path("missing.rtf"), folder.path("f.rtfd")}) {
        const auto value = Ledgerline::richTextFileWordCount(path);
        EXPECT_EQ(value, FileWordCountValue::undetermined()) << path.toStdString();
        EXPECT_FALSE(value.unreadableReason().isEmpty()) << path.toStdString();
    }
    EXPECT_EQ(log.str(), "");
    EXPECT_TRUE(recorder->messages.empty());
    spdlog::set_default_logger(previous);
}

} // namespace
