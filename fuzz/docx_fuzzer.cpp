// libFuzzer target: the Word document reader. Input starting with "PK" is read as a whole zip container
// (from a file, as documents are); anything else as the main part's XML. The text must be well-formed
// UTF-8, and the count taken while parsing must equal the count of the whole text.

#include "Ledgerline/FileFormats/DocxFile.h"
#include "Ledgerline/FileFormats/Utf8.h"
#include "Shared/WordCount/WordCount.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string scratchPath() {
    return "/tmp/penmark-docx-fuzz-" + std::to_string(::getpid()) + ".docx";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        if (input.starts_with("PK")) {
            static const std::string path = scratchPath();
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(input.data(), static_cast<std::streamsize>(size));
            Ledgerline::DocxFile document(QString::fromStdString(path));
            std::string text = document.text();
            if (Ledgerline::firstInvalidUtf8Offset(text) ||
                document.wordCount() != Shared::wordCountUtf8(text)) {
                std::abort();
            }
        } else {
            std::string text = Ledgerline::DocxFile::textOfMainPart(input);
            if (Ledgerline::firstInvalidUtf8Offset(text)) {
                std::abort();
            }
            Shared::wordCountUtf8(text);
        }
    } catch (const std::exception&) {
        // Unreadable input is reported, never a crash.
    }
    return 0;
}
