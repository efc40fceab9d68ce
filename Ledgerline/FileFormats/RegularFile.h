#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Ledgerline {

// A regular file open for reading. Anything else at the path (a folder, a FIFO, a device, a socket) is
// refused before it is opened, so reading never blocks on a pipe or a terminal.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT RegularFile {
public:
    // Throws FileFormatError when nothing readable is there or it is no regular file.
    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Throws without opening when the path does not name a regular file.
    static void checkIsRegularFile(const QString& path);

    const QString& path() const { return path_; }
    std::uint64_t size() const { return size_; }

    // The whole file; throws when it holds more than maximumBytes (also when it grew meanwhile).
    std::string readAll(std::size_t maximumBytes);
    // Up to `length` bytes from the current position; fewer only at the end of the file.
    std::size_t read(char* buffer, std::size_t length);
    // Exactly `length` bytes at `offset`; throws when the file ends before.
    void readAt(std::uint64_t offset, char* buffer, std::size_t length);

private:
    QString path_;
    int descriptor_ = -1;
    std::uint64_t size_ = 0;
};

} // namespace Ledgerline
