#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <optional>
#include <string>

namespace Ledgerline {

// The bytes of one entry of a zip container, read when made.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT FileInZipFile {
public:
    // Throws what ZipFile throws; the container is closed again before this returns.
    FileInZipFile(const QString& fileInZipFilePath, const QString& zipFilePath);

    const std::optional<std::string>& data() const { return data_; }

private:
    std::optional<std::string> data_;
};

} // namespace Ledgerline
