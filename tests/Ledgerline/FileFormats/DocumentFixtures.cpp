#include "DocumentFixtures.h"

#include "Ledgerline/Util/ErrorHandlerSource.h"
#include "Ledgerline/Util/ReportError.h"

#include <QFile>
#include <minizip/zip.h>
#include <stdexcept>
#include <zlib.h>

namespace Fixtures {

Folder::Folder() {
    if (!dir_.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
}

QString Folder::write(const QString& name, const std::string& bytes) const {
    QString target = path(name);
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        throw std::runtime_error("could not write a fixture");
    }
    return target;
}

void writeZip(const QString& path, const std::vector<ZipEntry>& entries) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        throw std::runtime_error("could not create a zip fixture");
    }
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, entry.data.size() > 0xFFFFFFFFULL);
        zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

std::uint32_t crcOf(const std::string& data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

void writeZipWithDeclaredSize(const QString& path, const std::string& name, const std::string& data,
                              std::uint64_t declaredSize, std::uint32_t declaredCrc) {
    // Deflate without a zlib header, as zip entries store it.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string compressed(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = static_cast<uInt>(compressed.size());
    deflate(&stream, Z_FINISH);
    compressed.resize(stream.total_out);
    deflateEnd(&stream);

    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    zip_fileinfo info{};
    zipOpenNewFileInZip2_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_BEST_COMPRESSION, 1, declaredSize > 0xFFFFFFFFULL);
    zipWriteInFileInZip(zip, compressed.data(), static_cast<unsigned>(compressed.size()));
    zipCloseFileInZipRaw64(zip, declaredSize, declaredCrc);
    zipClose(zip, nullptr);
}

std::string documentXml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:body>" +
           body + "</w:body></w:document>";
}

void writeDocx(const QString& path, const std::string& body) {
    writeZip(path, {{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", documentXml(body)}});
}

namespace {

void put16(std::string& s, std::size_t at, std::uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}

void put32(std::string& s, std::size_t at, std::uint32_t v) {
    put16(s, at, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(s, at + 2, static_cast<std::uint16_t>(v >> 16));
}

constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t freeSector = 0xFFFFFFFF;
constexpr std::uint32_t fatSector = 0xFFFFFFFD;

} // namespace

std::string compoundFile(const std::vector<std::pair<std::u16string, std::string>>& streams) {
    // Sector 0: the allocation table; sector 1: the directory; then each stream in turn.
    std::string header(512, '\0');
    header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    put16(header, 24, 0x003E);
    put16(header, 26, 3);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9);
    put16(header, 32, 6);
    put32(header, 44, 1);
    put32(header, 48, 1);
    put32(header, 56, 4096);
    put32(header, 60, endOfChain);
    put32(header, 68, endOfChain);
    for (std::size_t i = 0; i < 109; ++i) {
        put32(header, 76 + 4 * i, i == 0 ? 0 : freeSector);
    }

    std::string fat(512, '\xFF');
    put32(fat, 0, fatSector);
    put32(fat, 4, endOfChain);
    std::string directory(512, '\0');
    auto entry = [&](std::size_t index, const std::u16string& name, std::uint8_t type, std::uint32_t right,
                     std::uint32_t child, std::uint32_t start, std::uint32_t size) {
        std::size_t at = index * 128;
        for (std::size_t k = 0; k < name.size(); ++k) {
            put16(directory, at + 2 * k, name[k]);
        }
        put16(directory, at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
        directory[at + 66] = static_cast<char>(type);
        put32(directory, at + 68, freeSector);
        put32(directory, at + 72, right);
        put32(directory, at + 76, child);
        put32(directory, at + 116, start);
        put32(directory, at + 120, size);
    };
    entry(0, u"Root Entry", 5, freeSector, streams.empty() ? freeSector : 1, endOfChain, 0);

    std::string body;
    std::uint32_t next = 2;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        std::string data = streams[i].second;
        auto sectors = static_cast<std::uint32_t>((data.size() + 511) / 512);
        entry(i + 1, streams[i].first, 2,
              i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : freeSector, freeSector, next,
              static_cast<std::uint32_t>(data.size()));
        for (std::uint32_t k = 0; k < sectors; ++k) {
            put32(fat, std::size_t{4} * (next + k), k + 1 < sectors ? next + k + 1 : endOfChain);
        }
        next += sectors;
        data.resize(std::size_t{sectors} * 512, '\0');
        body += data;
    }
    return header + fat + directory + body;
}

std::string wordBinaryDocument(const std::vector<Piece>& pieces, std::uint16_t extraFlags) {
    // The WordDocument stream: the file information block, then the pieces' characters from 0x800 on.
    std::string document(0x800, '\0');
    std::string table;
    std::vector<std::uint32_t> cps{0};
    std::vector<std::uint32_t> fcs;
    for (const Piece& piece : pieces) {
        std::uint32_t offset = static_cast<std::uint32_t>(document.size());
        for (char16_t unit : piece.text) {
            if (piece.eightBit) {
                document.push_back(static_cast<char>(unit));
            } else {
                document.push_back(static_cast<char>(unit & 0xFF));
                document.push_back(static_cast<char>(unit >> 8));
            }
        }
        fcs.push_back(piece.eightBit ? (0x40000000U | (offset * 2)) : offset);
        cps.push_back(cps.back() + static_cast<std::uint32_t>(piece.text.size()));
    }
    if (document.size() < 4096) {
        document.resize(4096, '\0');
    }
    put16(document, 0, 0xA5EC);
    put16(document, 2, 0x00C1);
    put16(document, 0x0A, static_cast<std::uint16_t>(0x0200 | extraFlags));
    const std::size_t shorts = 14;
    const std::size_t longs = 22;
    const std::size_t pairs = 93;
    put16(document, 32, shorts);
    std::size_t at = 34 + 2 * shorts;
    put16(document, at, longs);
    put32(document, at + 2 + 12, cps.back());
    at += 2 + 4 * longs;
    put16(document, at, pairs);
    const std::size_t pairsAt = at + 2;

    // The table stream: one piece table block.
    std::string plc;
    for (std::uint32_t cp : cps) {
        std::string b(4, '\0');
        put32(b, 0, cp);
        plc += b;
    }
    for (std::uint32_t fc : fcs) {
        std::string d(8, '\0');
        put32(d, 2, fc);
        plc += d;
    }
    table = std::string(16, '\0') + "\x02" + std::string(4, '\0') + plc;
    put32(table, 17, static_cast<std::uint32_t>(plc.size()));
    put32(document, pairsAt + 264, 16);
    put32(document, pairsAt + 264 + 4, static_cast<std::uint32_t>(table.size() - 16));
    table.resize(4096, '\0');
    return compoundFile({{u"WordDocument", document}, {u"1Table", table}});
}

std::shared_ptr<ReportRecorder> ReportRecorder::install() {
    auto recorder = std::make_shared<ReportRecorder>();
    std::weak_ptr<ReportRecorder> weak = recorder;
    Ledgerline::setErrorHandlerSource([weak]() -> std::shared_ptr<ErrorHandler> { return weak.lock(); });
    return recorder;
}

ReportRecorder::~ReportRecorder() {
    Ledgerline::setErrorHandlerSource({});
}

void ReportRecorder::handle(const std::exception* error) {
    if (const auto* report = dynamic_cast<const Ledgerline::ReportError*>(error)) {
        messages.push_back(report->localizedDescription());
    }
}

} // namespace Fixtures
