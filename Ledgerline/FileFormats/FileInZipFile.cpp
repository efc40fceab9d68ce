#include "Ledgerline/FileFormats/FileInZipFile.h"

#include "Ledgerline/FileFormats/ZipFile.h"

namespace Ledgerline {

FileInZipFile::FileInZipFile(const QString& fileInZipFilePath, const QString& zipFilePath) {
    ZipFile zipFile(zipFilePath);
    std::string bytes = zipFile.dataOfFileInZip(fileInZipFilePath);
    zipFile.close();
    data_ = std::move(bytes);
}

} // namespace Ledgerline
