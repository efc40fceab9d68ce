#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>

namespace Ledgerline {

// A zip container read one entry at a time. The container is opened on the first read.
// Any thread; one instance is used by one thread at a time.
class LEDGERLINE_EXPORT ZipFile {
public:
    explicit ZipFile(QString path);
    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    const QString& path() const { return path_; }

    // The whole entry. Throws ApplicationError::zipProblem for a missing entry, an entry whose declared
    // or real size is above DocumentLimits::zipEntryBytes, a short read or a CRC error, and
    // FileFormatError for the reader's own failures (no zip container, a damaged one).
    std::string dataOfFileInZip(const QString& name);
    // The same checks, with the entry handed over in pieces as it is inflated; nothing is held whole.
    void readFileInZip(const QString& name, const std::function<void(std::string_view)>& consume);
    // Closes the container; throws FileFormatError when the reader fails to.
    void close();

private:
    QString path_;
    void* handle_ = nullptr;
};

} // namespace Ledgerline
