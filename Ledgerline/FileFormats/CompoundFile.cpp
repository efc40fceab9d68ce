#include "Ledgerline/FileFormats/CompoundFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace Ledgerline {

namespace {

constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t noStream = 0xFFFFFFFF;
constexpr std::size_t headerDifatEntries = 109;
constexpr std::size_t directoryEntryBytes = 128;

[[noreturn]] void damaged(const QString& path, const QString& reason) {
    throw FileFormatError(QStringLiteral("This Word document is damaged: its text can't be found."),
                          QStringLiteral("The compound file '%1' is damaged: %2.").arg(path, reason));
}

} // namespace

CompoundFile::CompoundFile(RegularFile& file) : file_(file) {
    char header[512];
    if (file.size() > DocumentLimits::compoundFileBytes) {
        damaged(file.path(),
                QStringLiteral("it is larger than %1 MiB").arg(DocumentLimits::compoundFileBytes >> 20));
    }
    if (file.size() < sizeof header) {
        damaged(file.path(), QStringLiteral("it is shorter than its header"));
    }
    file.readAt(0, header, sizeof header);
    const std::uint16_t sectorShift = qFromLittleEndian<quint16>(header + 30);
    const std::uint16_t miniSectorShift = qFromLittleEndian<quint16>(header + 32);
    if (qFromLittleEndian<quint16>(header + 28) != 0xFFFE || (sectorShift != 9 && sectorShift != 12) ||
        miniSectorShift != 6) {
        damaged(file.path(), QStringLiteral("its header is not valid"));
    }
    sectorBytes_ = std::size_t{1} << sectorShift;
    miniSectorBytes_ = std::size_t{1} << miniSectorShift;
    miniStreamCutoff_ = qFromLittleEndian<quint32>(header + 56);
    sectorCount_ = (file.size() + sectorBytes_ - 1) / sectorBytes_; // includes the header's sector
    if (sectorCount_ > 0) {
        --sectorCount_;
    }

    // The sectors of the allocation table: 109 in the header, the rest in a chain of extra sectors.
    const std::uint32_t fatSectors = qFromLittleEndian<quint32>(header + 44);
    if (fatSectors == 0 || fatSectors > sectorCount_) {
        damaged(file.path(), QStringLiteral("its allocation table has an impossible size"));
    }
    // Entries past the end of the file name no sector that could be read: only the table sectors that
    // describe the file are read, however many the header claims.
    const std::uint64_t entriesPerSector = sectorBytes_ / 4;
    const std::size_t usedFatSectors = static_cast<std::size_t>(
        std::min<std::uint64_t>(fatSectors, (sectorCount_ + entriesPerSector - 1) / entriesPerSector));
    std::vector<std::uint32_t> fatSectorList;
    fatSectorList.reserve(usedFatSectors);
    for (std::size_t i = 0; i < headerDifatEntries && fatSectorList.size() < usedFatSectors; ++i) {
        fatSectorList.push_back(qFromLittleEndian<quint32>(header + 76 + 4 * i));
    }
    std::uint32_t difat = qFromLittleEndian<quint32>(header + 68);
    std::vector<char> sector(sectorBytes_);
    const std::size_t perDifatSector = sectorBytes_ / 4 - 1;
    std::uint64_t difatVisited = 0;
    while (fatSectorList.size() < usedFatSectors) {
        if (difat >= sectorCount_ || ++difatVisited > sectorCount_) {
            damaged(file.path(), QStringLiteral("its allocation table chain is broken"));
        }
        readSector(difat, sector.data());
        for (std::size_t i = 0; i < perDifatSector && fatSectorList.size() < usedFatSectors; ++i) {
            fatSectorList.push_back(qFromLittleEndian<quint32>(sector.data() + 4 * i));
        }
        difat = qFromLittleEndian<quint32>(sector.data() + 4 * perDifatSector);
    }
    fat_.resize(fatSectorList.size() * (sectorBytes_ / 4));
    for (std::size_t i = 0; i < fatSectorList.size(); ++i) {
        if (fatSectorList[i] >= sectorCount_) {
            damaged(file.path(), QStringLiteral("its allocation table lies outside the file"));
        }
        readSector(fatSectorList[i], sector.data());
        for (std::size_t k = 0; k < sectorBytes_ / 4; ++k) {
            fat_[i * (sectorBytes_ / 4) + k] = qFromLittleEndian<quint32>(sector.data() + 4 * k);
        }
    }

    // The directory: a chain of 128-byte entries; the first is the root, which owns the mini stream.
    const std::uint64_t directoryLimit =
        std::min<std::uint64_t>(sectorCount_ * sectorBytes_, DocumentLimits::compoundStreamBytes);
    std::string directory =
        readChain(qFromLittleEndian<quint32>(header + 48), directoryLimit, fat_, sectorBytes_, false);
    for (std::size_t offset = 0; offset + directoryEntryBytes <= directory.size();
         offset += directoryEntryBytes) {
        const char* e = directory.data() + offset;
        Entry entry;
        std::size_t nameBytes = qFromLittleEndian<quint16>(e + 64);
        if (nameBytes > 64) {
            nameBytes = 64;
        }
        for (std::size_t k = 0; k + 1 < nameBytes; k += 2) {
            char16_t unit = qFromLittleEndian<quint16>(e + k);
            if (unit == 0) {
                break;
            }
            entry.name.push_back(unit);
        }
        entry.type = static_cast<std::uint8_t>(e[66]);
        entry.left = qFromLittleEndian<quint32>(e + 68);
        entry.right = qFromLittleEndian<quint32>(e + 72);
        entry.child = qFromLittleEndian<quint32>(e + 76);
        entry.start = qFromLittleEndian<quint32>(e + 116);
        entry.size =
            sectorBytes_ == 512 ? qFromLittleEndian<quint32>(e + 120) : qFromLittleEndian<quint64>(e + 120);
        entries_.push_back(std::move(entry));
    }
    if (entries_.empty() || entries_[0].type != 5) {
        damaged(file.path(), QStringLiteral("it has no root entry"));
    }
    const std::uint32_t miniFatStart = qFromLittleEndian<quint32>(header + 60);
    const std::uint32_t miniFatSectors = qFromLittleEndian<quint32>(header + 64);
    if (miniFatSectors > 0 && miniFatStart != endOfChain) {
        if (miniFatSectors > sectorCount_) {
            damaged(file.path(), QStringLiteral("its small-stream table has an impossible size"));
        }
        miniFat_ = readTable(miniFatStart, miniFatSectors);
    }
}

std::vector<std::uint32_t> CompoundFile::readTable(std::uint32_t start, std::uint64_t sectors) {
    std::string bytes = readChain(start, sectors * sectorBytes_, fat_, sectorBytes_, false);
    std::vector<std::uint32_t> table(bytes.size() / 4);
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = qFromLittleEndian<quint32>(bytes.data() + 4 * i);
    }
    return table;
}

void CompoundFile::readSector(std::uint32_t sector, char* buffer) {
    const std::uint64_t offset = (static_cast<std::uint64_t>(sector) + 1) * sectorBytes_;
    const std::uint64_t available = offset < file_.size() ? file_.size() - offset : 0;
    if (available == 0) {
        damaged(file_.path(), QStringLiteral("a sector lies outside the file"));
    }
    // The last sector of a file may be cut short; the rest reads as zeros.
    const std::size_t length = available < sectorBytes_ ? static_cast<std::size_t>(available) : sectorBytes_;
    std::memset(buffer, 0, sectorBytes_);
    file_.readAt(offset, buffer, length);
}

std::string CompoundFile::readChain(std::uint32_t start, std::uint64_t size,
                                    const std::vector<std::uint32_t>& table, std::size_t sectorBytes,
                                    bool mini) {
    if (size > DocumentLimits::compoundStreamBytes) {
        damaged(
            file_.path(),
            QStringLiteral("a stream is larger than %1 MiB").arg(DocumentLimits::compoundStreamBytes >> 20));
    }
    std::string data;
    std::vector<char> sector(sectorBytes_);
    std::uint32_t current = start;
    std::vector<bool> visited(table.size(), false);
    while (data.size() < size && current != endOfChain) {
        if (current >= table.size() || visited[current]) {
            damaged(file_.path(), QStringLiteral("a sector chain is broken"));
        }
        visited[current] = true;
        if (mini) {
            const std::uint64_t offset = static_cast<std::uint64_t>(current) * sectorBytes;
            if (!miniStream_ || offset + sectorBytes > miniStream_->size()) {
                damaged(file_.path(), QStringLiteral("a small stream lies outside its container"));
            }
            data.append(miniStream_->data() + offset, sectorBytes);
        } else {
            if (current >= sectorCount_) {
                damaged(file_.path(), QStringLiteral("a sector lies outside the file"));
            }
            readSector(current, sector.data());
            data.append(sector.data(), sectorBytes);
        }
        current = table[current];
    }
    if (data.size() > size) {
        data.resize(static_cast<std::size_t>(size));
    }
    return data;
}

std::optional<std::string> CompoundFile::stream(std::u16string_view name) {
    // Walk the tree of the root's children; the visit count bounds a cyclic tree.
    std::vector<std::uint32_t> pending{entries_[0].child};
    std::size_t visited = 0;
    const Entry* found = nullptr;
    while (!pending.empty() && found == nullptr) {
        std::uint32_t index = pending.back();
        pending.pop_back();
        if (index == noStream) {
            continue;
        }
        if (index >= entries_.size() || ++visited > entries_.size()) {
            damaged(file_.path(), QStringLiteral("its directory is broken"));
        }
        const Entry& entry = entries_[index];
        if (entry.type == 2 && entry.name == name) {
            found = &entry;
        }
        pending.push_back(entry.left);
        pending.push_back(entry.right);
    }
    if (found == nullptr) {
        return std::nullopt;
    }
    if (found->size > DocumentLimits::compoundStreamBytes) {
        damaged(
            file_.path(),
            QStringLiteral("a stream is larger than %1 MiB").arg(DocumentLimits::compoundStreamBytes >> 20));
    }
    if (found->size < miniStreamCutoff_) {
        if (!miniStream_) {
            miniStream_ = readChain(entries_[0].start, entries_[0].size, fat_, sectorBytes_, false);
        }
        return readChain(found->start, found->size, miniFat_, miniSectorBytes_, true);
    }
    std::string data = readChain(found->start, found->size, fat_, sectorBytes_, false);
    if (data.size() < found->size) {
        damaged(file_.path(), QStringLiteral("a stream is shorter than its size"));
    }
    return data;
}

} // namespace Ledgerline
