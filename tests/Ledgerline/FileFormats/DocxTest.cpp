#include "DocumentFixtures.h"
#include "Ledgerline/FileFormats/DocumentWordCounts.h"
#include "Ledgerline/FileFormats/DocxError.h"
#include "Ledgerline/FileFormats/DocxFile.h"
#include "Ledgerline/FileFormats/ZipFile.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Shared/WordCount/WordCount.h"
#include "tests/Support/QtPrinters.h"
#include "tests/Support/ThreadCpuTimer.h"

#include <QFile>
#include <gtest/gtest.h>

using Ledgerline::docxFileWordCount;
using Monitoring::FileWordCountValue;

namespace {

std::string paragraph(const std::string& runs) {
    return "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr>" + runs + "</w:p>";
}

std::string run(const std::string& text) {
    return "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}

struct DocxCase {
    const char* name;
    std::string body;
    std::uint64_t words;
};

class DocxCounts : public testing::TestWithParam<DocxCase> {};

TEST_P(DocxCounts, CountsTheMainText) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    const QString path = folder.path("doc.docx");
    Fixtures::writeDocx(path, GetParam().body);
    EXPECT_EQ(docxFileWordCount(path), FileWordCountValue::value(GetParam().words));
    EXPECT_EQ(Shared::wordCountUtf8(Ledgerline::DocxFile(path).text()), GetParam().words);
    EXPECT_TRUE(recorder->messages.empty());
}

// The count is taken while the main part is inflated in pieces; it must equal the count of the whole text.
TEST(DocxPieces, CountWhileParsingEqualsCountOfWholeText) {
    Fixtures::Folder folder;
    std::string body;
    std::uint64_t expected = 0;
    for (int i = 0; body.size() < std::size_t{3} * 1024 * 1024; ++i) {
        body += paragraph(run("Par" + std::to_string(i)) + run("agraph na&#239;ve") + "<w:r><w:tab/></w:r>" +
                          run("\xE6\x9D\xB1\xE4\xBA\xAC end."));
        expected += 4;
    }
    const QString path = folder.path("long.docx");
    Fixtures::writeDocx(path, body);
    EXPECT_EQ(Ledgerline::DocxFile(path).wordCount(), expected);
    EXPECT_EQ(Shared::wordCountUtf8(Ledgerline::DocxFile(path).text()), expected);
}

// A small document may hold a long run without white space: it is counted in linear time, in pieces of
// a mebibyte, without holding its text.
TEST(DocxPieces, UnbrokenRunCountsInPiecesOfAMebibyte) {
    Fixtures::Folder folder;
    const QString path = folder.path("unbroken.docx");
    Fixtures::writeDocx(path, paragraph(run(std::string(std::size_t{40} * 1024 * 1024, 'x'))) +
                                  paragraph(run("end")));
    EXPECT_EQ(Ledgerline::DocxFile(path).wordCount(), 41u);
}

// Word's elements are known by their namespace: a document written with another prefix, or with
// WordprocessingML as the default namespace, counts as one written with "w:".
TEST(DocxNamespaces, AnyPrefixOfTheWordNamespaceCounts) {
    Fixtures::Folder folder;
    const std::string uri = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    const std::string strict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
    const std::string body = "<p><r><t>Four words in </t></r><r><t>one</t></r></p><p><r><t>paragraph</t></r>"
                             "<r><tab/></r><r><t>then</t></r></p>";
    const std::pair<const char*, std::string> documents[] = {
        {"prefix",
         "<ns0:document xmlns:ns0=\"" + uri +
             "\"><ns0:body><ns0:p><ns0:r><ns0:t>Four words in "
             "</ns0:t></ns0:r><ns0:r><ns0:t>one</ns0:t></ns0:r></ns0:p><ns0:p><ns0:r><ns0:t>paragraph"
             "</ns0:t></ns0:r><ns0:r><ns0:tab/></ns0:r><ns0:r><ns0:t>then</ns0:t></ns0:r></ns0:p>"
             "</ns0:body></ns0:document>"},
        {"default", "<document xmlns=\"" + uri + "\"><body>" + body + "</body></document>"},
        {"strict", "<document xmlns=\"" + strict + "\"><body>" + body + "</body></document>"}};
    for (const auto& [name, xml] : documents) {
        const QString path = folder.path(QString::fromLatin1(name) + QStringLiteral(".docx"));
        Fixtures::writeZip(path, {{"word/document.xml", xml}});
        EXPECT_EQ(docxFileWordCount(path), FileWordCountValue::value(6)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DocxCounts,
    testing::Values(
        DocxCase{"empty", "", 0},
        DocxCase{"wordSplitOverRuns", paragraph(run("Hel") + run("lo") + run(" world")), 2},
        DocxCase{"paragraphsSeparateWords", paragraph(run("two words")) + paragraph(run("one")), 3},
        DocxCase{"tabBreakAndCarriageReturnSeparate",
                 paragraph(run("a") + "<w:r><w:tab/></w:r>" + run("b") + "<w:r><w:br/></w:r>" + run("c") +
                           "<w:r><w:cr/></w:r>" + run("d")),
                 4},
        DocxCase{"deletedTextAndFieldInstructionsLeftOut",
                 paragraph(run("kept ") + "<w:del><w:r><w:delText>gone away</w:delText></w:r></w:del>" +
                           "<w:ins><w:r><w:t>added</w:t></w:r></w:ins>" +
                           "<w:r><w:instrText> PAGE </w:instrText></w:r>"),
                 2},
        DocxCase{"textBoxCountedOnce",
                 paragraph(run("body") + "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing>" +
                           paragraph(run("box text")) + "</w:drawing></mc:Choice><mc:Fallback><w:pict>" +
                           paragraph(run("box text")) +
                           "</w:pict></mc:Fallback></mc:AlternateContent></w:r>"),
                 3},
        DocxCase{"entitiesAndCharacterReferences", paragraph(run("caf&#233; R&amp;D &lt;tag&gt;")), 4},
        DocxCase{"otherNamespaceNotCounted",
                 paragraph("<x:r xmlns:x=\"urn:example:other\"><x:t>ignored</x:t></x:r>"), 0},
        DocxCase{"nestedBelowTheDepthLimit",
                 [] {
                     std::string open, close;
                     for (int i = 0; i < 900; ++i) {
                         open += "<w:sdt>";
                         close += "</w:sdt>";
                     }
                     return open + paragraph(run("deep words")) + close;
                 }(),
                 2}),
    [](const auto& test) { return std::string(test.param.name); });

struct FailureCase {
    const char* name;
    std::function<void(const QString& path)> write;
    const char* reportPart;
};

class DocxFailures : public testing::TestWithParam<FailureCase> {};

// A damaged or hostile document is the user's file, no program fault: unreadable with its reason,
// within a second, and nothing is reported.
TEST_P(DocxFailures, AreUnreadableWithTheirReasonWithinASecond) {
    Fixtures::Folder folder;
    auto recorder = Fixtures::ReportRecorder::install();
    const QString path = folder.path("doc.docx");
    GetParam().write(path);
    // Work on this thread, which a loaded machine does not stretch.
    const ThreadCpuTimer timer;
    const auto value = docxFileWordCount(path);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(value, FileWordCountValue::undetermined());
    // One plain sentence for the writer, without the path; the detail, for the log, says what broke.
    EXPECT_TRUE(value.unreadableReason().startsWith("This Word document "))
        << value.unreadableReason().toStdString();
    EXPECT_TRUE(value.unreadableReason().endsWith('.'));
    EXPECT_FALSE(value.unreadableReason().contains(folder.path("")))
        << value.unreadableReason().toStdString();
    EXPECT_TRUE((value.unreadableReason() + value.unreadableDetail())
                    .contains(QString::fromUtf8(GetParam().reportPart)))
        << value.unreadableDetail().toStdString();
    EXPECT_TRUE(recorder->messages.empty());
}

std::string zeros(std::size_t n) {
    return std::string(n, '\0');
}

void writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DocxFailures,
    testing::Values(
        FailureCase{"emptyMainPart",
                    [](const QString& p) {
                        Fixtures::writeZip(p, {{"word/document.xml", ""}});
                    },
                    "Error reading data for file 'word/document.xml'"},
        FailureCase{"missingMainPart",
                    [](const QString& p) {
                        Fixtures::writeZip(p, {{"other.xml", "<a/>"}});
                    },
                    "not found in zip file"},
        FailureCase{"plainTextRenamed", [](const QString& p) { writeBytes(p, "just some words"); },
                    "This Word document is damaged: it can't be opened."},
        FailureCase{"truncatedContainer",
                    [](const QString& p) {
                        Fixtures::writeDocx(p, paragraph(run("some words here")));
                        QFile file(p);
                        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                        file.resize(file.size() / 2);
                    },
                    "This Word document is damaged: it can't be opened."},
        FailureCase{"malformedXml",
                    [](const QString& p) {
                        Fixtures::writeZip(p, {{"word/document.xml", Fixtures::documentXml("<w:t>x")}});
                    },
                    "could not be parsed"},
        FailureCase{"documentTypeWithEntities",
                    [](const QString& p) {
                        Fixtures::writeZip(p,
                                           {{"word/document.xml",
                                             "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\">"
                                             "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                                             "<w:document><w:t>&c;&c;&c;</w:t></w:document>"}});
                    },
                    "document type"},
        // Millions of nested elements in a small container: refused at the depth limit, before the
        // parser holds more open elements (unlimited, this took gigabytes and seconds).
        FailureCase{"deeplyNestedElements",
                    [](const QString& p) {
                        constexpr std::size_t depth = 3'000'000;
                        std::string xml = "<w:document xmlns:w=\"urn:w\"><w:body>";
                        xml.reserve(depth * 8 + 64);
                        for (std::size_t i = 0; i < depth; ++i) {
                            xml += "<w:r>";
                        }
                        for (std::size_t i = 0; i < depth; ++i) {
                            xml += "</w:r>";
                        }
                        xml += "</w:body></w:document>";
                        Fixtures::writeZip(p, {{"word/document.xml", xml}});
                    },
                    "nested more than 1000 deep"},
        FailureCase{"declaredSizeAboveLimit",
                    [](const QString& p) {
                        std::string data = zeros(1000);
                        Fixtures::writeZipWithDeclaredSize(p, "word/document.xml", data, 4ULL << 30,
                                                           Fixtures::crcOf(data));
                    },
                    "more than the limit"},
        FailureCase{"inflatesFarAboveDeclaredSize",
                    [](const QString& p) {
                        std::string data =
                            "<w:document xmlns:w=\"urn:w\">" + std::string(20 << 20, ' ') + "</w:document>";
                        Fixtures::writeZipWithDeclaredSize(p, "word/document.xml", data, 1000,
                                                           Fixtures::crcOf(data));
                    },
                    "word/document.xml"},
        FailureCase{"shortRead",
                    [](const QString& p) {
                        std::string data = Fixtures::documentXml("");
                        Fixtures::writeZipWithDeclaredSize(p, "word/document.xml", data, data.size() + 500,
                                                           Fixtures::crcOf(data));
                    },
                    "Short read"},
        FailureCase{"crcMismatch",
                    [](const QString& p) {
                        std::string data = Fixtures::documentXml(paragraph(run("words")));
                        Fixtures::writeZipWithDeclaredSize(p, "word/document.xml", data, data.size(),
                                                           Fixtures::crcOf(data) ^ 1);
                    },
                    "CRC error"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ZipFileReading, NotFoundTextNamesEntryAndContainer) {
    Fixtures::Folder folder;
    const QString path = folder.path("a.docx");
    Fixtures::writeZip(path, {{"x", "y"}});
    Ledgerline::ZipFile zip(path);
    try {
        zip.dataOfFileInZip("word/document.xml");
        FAIL() << "no error";
    } catch (const Ledgerline::ApplicationError& error) {
        EXPECT_EQ(error, Ledgerline::ApplicationError::zipProblem(
                             "File 'word/document.xml' not found in zip file '" + path + "'."));
    }
    EXPECT_EQ(zip.dataOfFileInZip("x"), "y");
    zip.close();
    zip.close();
}

} // namespace
