#include "Ledgerline/FileFormats/ZipFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/Util/ApplicationError.h"

#include <QFile>
#include <minizip/unzip.h>
#include <new>

namespace Ledgerline {

namespace {

[[noreturn]] void readerFailed(const QString& operation, const QString& path, int code) {
    throw FileFormatError(
        QStringLiteral("The zip reader could not %1 in '%2' (error %3).").arg(operation, path).arg(code));
}

} // namespace

ZipFile::ZipFile(QString path) : path_(std::move(path)) {}

ZipFile::~ZipFile() {
    if (handle_ != nullptr) {
        unzClose(static_cast<unzFile>(handle_));
    }
}

std::string ZipFile::dataOfFileInZip(const QString& name) {
    if (handle_ == nullptr) {
        // A FIFO or a device named like a document is never opened.
        RegularFile::checkIsRegularFile(path_);
        handle_ = unzOpen64(QFile::encodeName(path_).constData());
        if (handle_ == nullptr) {
            throw FileFormatError(QStringLiteral("The file '%1' is no readable zip container.").arg(path_));
        }
    }
    auto zip = static_cast<unzFile>(handle_);
    const QByteArray entryName = name.toUtf8();
    int result = unzLocateFile(zip, entryName.constData(), 1);
    if (result == UNZ_END_OF_LIST_OF_FILE) {
        throw ApplicationError::zipProblem(QStringLiteral("File '") + name +
                                           QStringLiteral("' not found in zip file '") + path_ +
                                           QStringLiteral("'."));
    }
    if (result != UNZ_OK) {
        readerFailed(QStringLiteral("locate '%1'").arg(name), path_, result);
    }
    unz_file_info64 info{};
    result = unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK) {
        readerFailed(QStringLiteral("read the information of '%1'").arg(name), path_, result);
    }
    const std::uint64_t length = info.uncompressed_size;
    if (length > DocumentLimits::zipEntryBytes) {
        throw ApplicationError::zipProblem(
            QStringLiteral("File '%1' in zip file '%2' declares %3 bytes, more than the limit of %4 MiB.")
                .arg(name, path_)
                .arg(length)
                .arg(DocumentLimits::zipEntryBytes >> 20));
    }
    std::string buffer;
    try {
        buffer.assign(static_cast<std::size_t>(length), '\0');
    } catch (const std::bad_alloc&) {
        throw ApplicationError::zipProblem(
            QStringLiteral("Cannot allocate a data buffer of size %1 for file '%2' in zip file '%3'.")
                .arg(length)
                .arg(name, path_));
    }
    result = unzOpenCurrentFile(zip);
    if (result != UNZ_OK) {
        readerFailed(QStringLiteral("open '%1'").arg(name), path_, result);
    }
    int read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
    // An entry that inflates beyond its declared size is refused, never partly taken.
    char extra = 0;
    bool overlong =
        read > 0 && static_cast<std::uint64_t>(read) == length && unzReadCurrentFile(zip, &extra, 1) > 0;
    int closed = unzCloseCurrentFile(zip);
    if (read < 1) {
        throw ApplicationError::zipProblem(
            QStringLiteral("Error reading data for file '%1' in zip file '%2' (errno %3).")
                .arg(name, path_)
                .arg(read));
    }
    if (static_cast<std::uint64_t>(read) < length) {
        throw ApplicationError::zipProblem(
            QStringLiteral("Short read of file '%1' in zip file '%2': %3 of %4 bytes.")
                .arg(name, path_)
                .arg(read)
                .arg(length));
    }
    if (overlong) {
        throw ApplicationError::zipProblem(
            QStringLiteral("File '%1' in zip file '%2' holds more data than it declares.").arg(name, path_));
    }
    if (closed == UNZ_CRCERROR) {
        throw ApplicationError::zipProblem(
            QStringLiteral("CRC error in file '%1' in zip file '%2'.").arg(name, path_));
    }
    if (closed != UNZ_OK) {
        readerFailed(QStringLiteral("finish reading '%1'").arg(name), path_, closed);
    }
    return buffer;
}

void ZipFile::close() {
    if (handle_ == nullptr) {
        return;
    }
    int result = unzClose(static_cast<unzFile>(handle_));
    if (result != UNZ_OK) {
        readerFailed(QStringLiteral("close the container"), path_, result);
    }
    handle_ = nullptr;
}

} // namespace Ledgerline
