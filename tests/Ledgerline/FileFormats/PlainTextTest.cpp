#include "DocumentFixtures.h"
#include "Ledgerline/FileFormats/DocumentWordCounts.h"
#include "Ledgerline/FileFormats/PlainTextFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordBreakCounter.h"
#include "tests/Support/QtPrinters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

using Ledgerline::plainTextFileWordCount;
using Monitoring::FileWordCountValue;

namespace {

struct TextCase {
    const char* name;
    std::string bytes;
    std::uint64_t words;
};

class PlainTextCounts : public testing::TestWithParam<TextCase> {};

TEST_P(PlainTextCounts, CountsWellFormedUtf8) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    EXPECT_EQ(plainTextFileWordCount(folder.write("doc.txt", GetParam().bytes)),
              FileWordCountValue::value(GetParam().words));
    EXPECT_TRUE(recorder->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, PlainTextCounts,
                         testing::Values(TextCase{"empty", "", 0},
                                         TextCase{"punctuated", "one, two; three", 3},
                                         TextCase{"byteOrderMark", "\xEF\xBB\xBFhello world", 2},
                                         TextCase{"lines", "first line\r\nsecond\n\n", 3},
                                         TextCase{"unicode", "Grüße aus Köln 東京", 4}),
                         [](const auto& test) { return std::string(test.param.name); });

// Files are counted in pieces of 1 MiB: words and characters across the cuts count as in one piece.
TEST(PlainTextPieces, CountsAcrossPieceBoundariesLikeTheWholeText) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    std::string text;
    std::uint64_t expected = 0;
    while (text.size() < std::size_t{3} * 1024 * 1024 + std::size_t{512} * 1024) {
        text += "na\xC3\xAFve Caf\xC3\xA9-owner's 3.5 \xE6\x9D\xB1\xE4\xBA\xAC\n"; // 5 words
        expected += 5;
    }
    text += std::string(1000000, 'x'); // one long word across a cut
    ++expected;
    EXPECT_EQ(plainTextFileWordCount(folder.write("long.txt", text)), FileWordCountValue::value(expected));
    EXPECT_EQ(Ledgerline::PlainTextFile(folder.path("long.txt")).text(), text);

    text[2 * 1024 * 1024 + 7] = '\xFF';
    const auto bad = plainTextFileWordCount(folder.write("bad.txt", text));
    EXPECT_EQ(bad, FileWordCountValue::undetermined());
    EXPECT_TRUE(bad.unreadableReason().contains(QString::number(2 * 1024 * 1024 + 7)))
        << bad.unreadableReason().toStdString();
    EXPECT_TRUE(recorder->messages.empty());
}

// Text without white space is counted in linear time and bounded memory: a stretch longer than a
// mebibyte counts in pieces cut where a word ends when it can be, else at a character start.
TEST(PlainTextPieces, UnbrokenTextCountsInPiecesOfAMebibyte) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    constexpr std::size_t mebibyte = std::size_t{1} << 20;

    // One word of 60 MiB: sixty pieces.
    EXPECT_EQ(plainTextFileWordCount(folder.write("letters.txt", std::string(60 * mebibyte, 'x'))),
              FileWordCountValue::value(60));

    // Punctuation inside the stretch gives cuts that split no word: the count of the whole.
    std::string dashed;
    for (int i = 0; dashed.size() < 3 * mebibyte; ++i) {
        dashed += "word" + std::to_string(i) + "--\"quoted\"(x)";
    }
    EXPECT_EQ(plainTextFileWordCount(folder.write("dashed.txt", dashed)),
              FileWordCountValue::value(Shared::WordBreakCounter().countUtf8(dashed)));
    std::string sentences; // ideographs with full stops and emoji, no space
    while (sentences.size() < 3 * mebibyte) {
        sentences += "\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE5\xAD\xA6\xE3\x80\x82\xF0\x9F\x99\x82";
    }
    EXPECT_EQ(plainTextFileWordCount(folder.write("sentences.txt", sentences)),
              FileWordCountValue::value(Shared::WordBreakCounter().countUtf8(sentences)));

    // Unbroken ideographs: each piece of at most a mebibyte, cut at a character start, counted by ICU.
    std::string ideographs;
    while (ideographs.size() < 3 * mebibyte) {
        ideographs += "\xE6\x9D\xB1\xE4\xBA\xAC\xE5\xA4\xA7\xE5\xAD\xA6"; // four ideographs
    }
    std::uint64_t expected = 0;
    Shared::WordBreakCounter icu;
    for (std::string_view rest = ideographs; !rest.empty();) {
        const std::size_t piece = rest.size() > mebibyte ? mebibyte - mebibyte % 3 : rest.size();
        expected += icu.countUtf8(rest.substr(0, piece));
        rest.remove_prefix(piece);
    }
    EXPECT_EQ(plainTextFileWordCount(folder.write("ideographs.txt", ideographs)),
              FileWordCountValue::value(expected));
    EXPECT_TRUE(recorder->messages.empty());
}

// The check skips ASCII eight bytes at a time: an ill-formed sequence is found at any place in a block.
TEST(PlainTextFailures, FirstIllFormedByteIsFoundWhereverItIs) {
    for (std::string bad : {"\xff", "\xc3(", "\xed\xa0\x80", "\xe2\x82"}) {
        for (std::size_t at = 0; at < 20; ++at) {
            std::string text = std::string(at, 'a') + "\xc3\xa9" + bad + std::string(20, 'b');
            EXPECT_EQ(Ledgerline::firstInvalidUtf8Offset(text), at + 2) << at;
            text.replace(at + 2, bad.size(), "\xe2\x80\x99");
            EXPECT_EQ(Ledgerline::firstInvalidUtf8Offset(text), std::nullopt) << at;
        }
    }
}

// A foreign-encoded file is the user's, no program fault: unreadable with its reason, nothing reported.
TEST(PlainTextFailures, InvalidUtf8IsUnreadableWithItsReason) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    for (const std::string& bytes :
         {std::string("caf\xE9"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
          std::string("ok \xF4\x90\x80\x80"), std::string("cut \xE2\x82")}) {
        const auto value = plainTextFileWordCount(folder.write("bad.txt", bytes));
        EXPECT_EQ(value, FileWordCountValue::undetermined());
        EXPECT_TRUE(value.unreadableReason().contains("UTF-8")) << value.unreadableReason().toStdString();
    }
    EXPECT_TRUE(recorder->messages.empty());
}

TEST(PlainTextFailures, FolderFifoMissingAndOversizedFilesAreNeverRead) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    QDir().mkdir(folder.path("notes.txt"));
    const QString fifo = folder.path("x.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = folder.path("big.txt");
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64{65} * 1024 * 1024)); // sparse: costs no disk
    }
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : {folder.path("notes.txt"), fifo, folder.path("missing.txt"), big}) {
        const auto value = plainTextFileWordCount(path);
        EXPECT_EQ(value, FileWordCountValue::undetermined()) << path.toStdString();
        EXPECT_FALSE(value.unreadableReason().isEmpty()) << path.toStdString();
    }
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(recorder->messages.empty());
}

} // namespace

namespace {

struct LegacyCase {
    const char* name;
    std::string bytes;
    std::uint64_t words;
};

class LegacyEncodings : public testing::TestWithParam<LegacyCase> {};

// A file in a legacy encoding that ICU recognises with confidence is counted like its UTF-8 text.
TEST_P(LegacyEncodings, AreDecodedAndCounted) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    const QString path = folder.write("legacy.txt", GetParam().bytes);
    const auto value = plainTextFileWordCount(path);
    EXPECT_EQ(value, FileWordCountValue::value(GetParam().words)) << value.unreadableReason().toStdString();
    EXPECT_EQ(Ledgerline::firstInvalidUtf8Offset(Ledgerline::PlainTextFile(path).text()), std::nullopt);
    EXPECT_TRUE(recorder->messages.empty());
}

std::string repeated(const std::string& sentence, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += sentence;
    }
    return text;
}

// Latin-1: "Le garçon a mangé une crème brûlée à côté de la forêt. " (12 words) eight times
// Windows-1251: "Мы пили чай и читали книгу весь вечер. Потом ..." (three sentences, 30 words) four times
// Shift-JIS: "日本語の文章です。" counted by ICU's dictionary like its UTF-8 text.
INSTANTIATE_TEST_SUITE_P(
    Table, LegacyEncodings,
    testing::Values(
        LegacyCase{
            "latin1",
            repeated("Le gar\xE7on a mang\xE9 une cr\xE8me br\xFBl\xE9\x65 \xE0 c\xF4t\xE9 de la for\xEAt. ",
                     8),
            96},
        LegacyCase{
            "windows1251",
            repeated("\xCC\xFB \xEF\xE8\xEB\xE8 \xF7\xE0\xE9 \xE8 \xF7\xE8\xF2\xE0\xEB\xE8 "
                     "\xEA\xED\xE8\xE3\xF3 \xE2\xE5\xF1\xFC \xE2\xE5\xF7\xE5\xF0. \xCF\xEE\xF2\xEE\xEC "
                     "\xEC\xFB \xE3\xF3\xEB\xFF\xEB\xE8 \xEF\xEE \xE3\xEE\xF0\xEE\xE4\xF3 \xE8 "
                     "\xE3\xEE\xE2\xEE\xF0\xE8\xEB\xE8 \xEE \xF2\xEE\xEC, \xF7\xF2\xEE "
                     "\xE1\xF3\xE4\xE5\xF2 \xE7\xE0\xE2\xF2\xF0\xE0. \xDD\xF2\xEE \xE1\xFB\xEB\xEE "
                     "\xEE\xF7\xE5\xED\xFC \xF5\xEE\xF0\xEE\xF8\xEE, \xE8 \xED\xE8\xEA\xF2\xEE "
                     "\xED\xE5 \xF5\xEE\xF2\xE5\xEB \xE8\xE4\xF2\xE8 \xE4\xEE\xEC\xEE\xE9. ",
                     4),
            120},
        LegacyCase{
            "shiftJis",
            repeated("\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD\x82\xC5\x82\xB7\x81\x42", 8),
            8 * Shared::WordBreakCounter().countUtf8(
                    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3\x81\xA7"
                    "\xE3\x81\x99\xE3\x80\x82")}),
    [](const auto& test) { return std::string(test.param.name); });

// Bytes no encoding explains, and a lone foreign byte in short text, stay unreadable with the reason.
TEST(LegacyEncodingFailures, UnrecognisedBytesAreUnreadable) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    std::string random(4096, '\0');
    std::uint32_t state = 12345;
    for (auto& byte : random) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    for (const std::string& bytes : {random, std::string("caf\xE9")}) {
        const auto value = plainTextFileWordCount(folder.write("noise.txt", bytes));
        EXPECT_EQ(value, FileWordCountValue::undetermined());
        EXPECT_TRUE(value.unreadableReason().contains("not valid UTF-8"))
            << value.unreadableReason().toStdString();
        EXPECT_TRUE(value.unreadableReason().contains("could not be recognised"))
            << value.unreadableReason().toStdString();
    }
    EXPECT_TRUE(recorder->messages.empty());
}

} // namespace
