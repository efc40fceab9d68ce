// Writes a few valid documents as the fuzzers' starting corpus, with the test suite's own fixture makers.

#include "tests/Ledgerline/FileFormats/DocumentFixtures.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

void write(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const char* kind : {"rtf", "docx", "doc", "wordcount", "plist"}) {
        QDir().mkpath(folder + "/" + kind);
    }
    write(folder + "/plist/records",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
          "\t<key>2021-03-05</key>\n\t<array>\n\t\t<integer>12</integer>\n\t\t<integer>-3</integer>\n"
          "\t\t<real>2.5</real>\n\t\t<true/>\n\t\t<false/>\n\t</array>\n\t<key>a&amp;b</key>\n"
          "\t<string>caf&#233; &lt;x&gt;</string>\n\t<key/>\n\t<date>2021-03-05T10:00:00Z</date>\n"
          "\t<key>icon</key>\n\t<data>aGVsbG8=</data>\n\t<key>none</key>\n\t<dict/>\n</dict>\n</plist>\n");
    write(folder + "/plist/general",
          "<?xml version=\"1.0\"?><!-- note --><plist><array><string><![CDATA[<raw>]]></string>"
          "<string>line\r\nend</string><array/></array></plist>");
    write(folder + "/wordcount/text",
          "don't stop: U.S.A. 3.14 and 1,000 -- na\xC3\xAFve caf\xC3\xA9 "
          "snake_case mail@example.org \xE6\x9D\xB1\xE4\xBA\xAC \xE3\x82\xAB\xE3\x82\xBF");
    write(folder + "/rtf/plain",
          "\x05{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Times;}}Hello {\\b world}\\par "
          "caf\\'e9 \\u8364? {\\*\\fldinst X}{\\fldrslt y}{\\pict 00ff}\\bin2 ab}");
    write(folder + "/rtf/unicode",
          "\x09{\\rtf1\\uc2 \\u55357\\'3f\\'3f\\u56832\\'3f\\'3f \\tab\\cell\\line\\~\\_}");
    const std::string body = "<w:p><w:r><w:t xml:space=\"preserve\">Hello </w:t></w:r><w:r><w:tab/><w:t>"
                             "w&#246;rld</w:t></w:r></w:p><mc:AlternateContent><mc:Fallback><w:p><w:r><w:t>x"
                             "</w:t></w:r></w:p></mc:Fallback></mc:AlternateContent>"
                             "<w:del><w:r><w:delText>gone</w:delText></w:r></w:del>";
    write(folder + "/docx/main.xml", Fixtures::documentXml(body));
    Fixtures::writeDocx(folder + "/docx/document.docx", body);
    write(folder + "/doc/document.doc", Fixtures::wordBinaryDocument({{u"Hello \x13 PAGE \x14"
                                                                       u"1\x15 world\r",
                                                                       false},
                                                                      {u"more text\x07", true}}));
    return 0;
}
