#include "DocumentFixtures.h"
#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/WordBinaryDocument.h"
#include "tests/Support/ThreadCpuTimer.h"

#include <QFile>
#include <gtest/gtest.h>

using Fixtures::Piece;
using Ledgerline::RegularFile;
using Ledgerline::WordBinaryDocument;

namespace {

std::string textOf(const std::string& bytes) {
    Fixtures::Folder folder;
    RegularFile file(folder.write("a.doc", bytes));
    return WordBinaryDocument(file).text();
}

TEST(WordBinaryDocument, JoinsPiecesOfBothEncodings) {
    EXPECT_EQ(textOf(Fixtures::wordBinaryDocument(
                  {{u"Caf\u00e9 \u201cquoted\u201d ", false}, {u"and more\r", true}})),
              "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D and more\n");
    // 8-bit pieces use code page 1252 for 0x80 to 0x9F.
    EXPECT_EQ(textOf(Fixtures::wordBinaryDocument({{u"\x93hi\x94 \x80", true}})),
              "\xE2\x80\x9Chi\xE2\x80\x9D \xE2\x82\xAC");
}

TEST(WordBinaryDocument, SpecialCharactersSeparateAndFieldInstructionsAreLeftOut) {
    EXPECT_EQ(textOf(Fixtures::wordBinaryDocument({{u"a\x07"
                                                    u"b\x0B"
                                                    u"c\x0C"
                                                    u"d\x09"
                                                    u"e\x1F"
                                                    u"f \x13 HYPERLINK \"x\" \x14"
                                                    u"link\x15 "
                                                    u"\x13 PAGE \x15"
                                                    u"end",
                                                    false}})),
              "a\nb\nc\nd\tef link end");
}

TEST(WordBinaryDocument, RefusesEncryptedAndDamagedFiles) {
    EXPECT_THROW(textOf(Fixtures::wordBinaryDocument({{u"secret", true}}, 0x0100)),
                 Ledgerline::FileFormatError);

    std::string cyclic = Fixtures::wordBinaryDocument({{u"loop", true}});
    // Point a sector in the middle of the first stream back at its first.
    const std::size_t fatAt = 512;
    const std::size_t lastOfFirstStream = 5;
    cyclic[fatAt + 4 * lastOfFirstStream] = 2;
    cyclic[fatAt + 4 * lastOfFirstStream + 1] = 0;
    cyclic[fatAt + 4 * lastOfFirstStream + 2] = 0;
    cyclic[fatAt + 4 * lastOfFirstStream + 3] = 0;
    // Work on this thread, which a loaded machine does not stretch.
    const ThreadCpuTimer timer;
    EXPECT_THROW(textOf(cyclic), Ledgerline::FileFormatError);
    EXPECT_LT(timer.elapsed(), 1000);

    std::string cut = Fixtures::wordBinaryDocument({{u"cut", true}});
    EXPECT_THROW(textOf(cut.substr(0, 1500)), Ledgerline::FileFormatError);
    EXPECT_THROW(textOf(Fixtures::compoundFile({{u"Other", std::string(4096, 'x')}})),
                 Ledgerline::FileFormatError);
}

TEST(WordBinaryDocument, RefusesFilesLargerThanTheLimitBeforeReadingThem) {
    // A sparse file: its header is valid, the rest reads as zeros.
    Fixtures::Folder folder;
    const QString path = folder.write("large.doc", Fixtures::wordBinaryDocument({{u"large", true}}));
    ASSERT_TRUE(QFile(path).resize(static_cast<qint64>(Ledgerline::DocumentLimits::compoundFileBytes) + 1));
    RegularFile file(path);
    EXPECT_THROW(WordBinaryDocument(file).text(), Ledgerline::FileFormatError);
}

} // namespace
