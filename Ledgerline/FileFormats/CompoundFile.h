#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ledgerline {

class RegularFile;

// A compound file (the container of Word 97 documents), read for the streams at its top level. Every
// sector number, chain and size is checked against the file, so a damaged or hostile file gives a
// FileFormatError, never a loop or a huge allocation.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT CompoundFile {
public:
    // Reads the header, the allocation table and the directory.
    explicit CompoundFile(RegularFile& file);

    // The stream of that name among the top-level entries, or none; at most
    // DocumentLimits::compoundStreamBytes are read.
    std::optional<std::string> stream(std::u16string_view name);

private:
    struct Entry {
        std::u16string name;
        std::uint8_t type = 0;
        std::uint32_t left = 0;
        std::uint32_t right = 0;
        std::uint32_t child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    std::string readChain(std::uint32_t start, std::uint64_t size, const std::vector<std::uint32_t>& table,
                          std::size_t sectorBytes, bool mini);
    std::vector<std::uint32_t> readTable(std::uint32_t start, std::uint64_t sectors);
    void readSector(std::uint32_t sector, char* buffer);

    RegularFile& file_;
    std::size_t sectorBytes_ = 512;
    std::size_t miniSectorBytes_ = 64;
    std::uint32_t miniStreamCutoff_ = 4096;
    std::uint64_t sectorCount_ = 0;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<Entry> entries_;
    std::optional<std::string> miniStream_;
};

} // namespace Ledgerline
