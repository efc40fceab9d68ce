// libFuzzer target: the Word 97 reader (compound file and piece table) on any bytes, read from a file as
// documents are. The text must be well-formed UTF-8.

#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Ledgerline/FileFormats/WordBinaryDocument.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/penmark-doc-fuzz-" + std::to_string(::getpid()) + ".doc";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        Ledgerline::RegularFile file(QString::fromStdString(path));
        std::string text = Ledgerline::WordBinaryDocument(file).text();
        if (Ledgerline::firstInvalidUtf8Offset(text)) {
            std::abort();
        }
    } catch (const std::exception&) {
        // Unreadable input is reported, never a crash.
    }
    return 0;
}
