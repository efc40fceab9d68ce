#pragma once

#include "Ledgerline/Util/ErrorHandler.h"

#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Fixtures {

// A folder of its own for each test's documents.
class Folder {
public:
    Folder();
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const std::string& bytes) const;

private:
    QTemporaryDir dir_;
};

struct ZipEntry {
    std::string name;
    std::string data;
};

// A zip container made with minizip's writer.
void writeZip(const QString& path, const std::vector<ZipEntry>& entries);
// One deflated entry whose declared size and CRC are given by the caller, as a damaged or hostile
// container would have them.
void writeZipWithDeclaredSize(const QString& path, const std::string& name, const std::string& data,
                              std::uint64_t declaredSize, std::uint32_t declaredCrc);
std::uint32_t crcOf(const std::string& data);

// A Word document whose body holds the given paragraphs' markup (inside <w:body>).
std::string documentXml(const std::string& body);
void writeDocx(const QString& path, const std::string& body);

// A Word 97 document: a compound file with a WordDocument and a 1Table stream whose piece table has the
// given pieces (each 8-bit or UTF-16).
struct Piece {
    std::u16string text;
    bool eightBit = false;
};
std::string wordBinaryDocument(const std::vector<Piece>& pieces, std::uint16_t extraFlags = 0);
// Compound file bytes with the given streams at the top level (each at least 4096 bytes long, so
// none of them lives in the small-stream container).
std::string compoundFile(const std::vector<std::pair<std::u16string, std::string>>& streams);

// Records the error reports that reach the installed handler while it lives.
class ReportRecorder : public Ledgerline::ErrorHandler {
public:
    using ErrorHandler::handle;
    static std::shared_ptr<ReportRecorder> install();
    ~ReportRecorder() override;
    void handle(const std::exception* error) override;

    std::vector<QString> messages;
};

} // namespace Fixtures
