#include "Ledgerline/FileFormats/ZipFile.h"

#include "Ledgerline/FileFormats/DocumentLimits.h"
#include "Ledgerline/FileFormats/FileFormatError.h"
#include "Ledgerline/FileFormats/RegularFile.h"
#include "Ledgerline/Util/ApplicationError.h"
#include "Monitoring/URL/FilePath.h"

#include <QFile>
#include <minizip/unzip.h>
#include <vector>

namespace Ledgerline {

namespace {

// The sentences a writer reads under the document's path.
QString cantBeRead() {
    return QStringLiteral("This Word document is damaged: its text can't be read.");
}

[[noreturn]] void readerFailed(const QString& operation, const QString& path, int code) {
    throw FileFormatError(
        cantBeRead(),
        QStringLiteral("The zip reader could not %1 in '%2' (error %3).").arg(operation, path).arg(code));
}

[[noreturn]] void damaged(const QString& detail) {
    throw FileFormatError(cantBeRead(), QStringLiteral("Zip problem: ") + detail);
}

} // namespace

ZipFile::ZipFile(QString path) : path_(std::move(path)) {}

ZipFile::~ZipFile() {
    if (handle_ != nullptr) {
        unzClose(static_cast<unzFile>(handle_));
    }
}

std::string ZipFile::dataOfFileInZip(const QString& name) {
    std::string data;
    readFileInZip(name, [&data](std::string_view piece) {
        if (data.empty()) {
            data.reserve(piece.size());
        }
        data.append(piece);
    });
    return data;
}

void ZipFile::readFileInZip(const QString& name, const std::function<void(std::string_view)>& consume) {
    if (handle_ == nullptr) {
        // A FIFO or a device named like a document is never opened.
        RegularFile::checkIsRegularFile(path_);
        handle_ = unzOpen64(Monitoring::FilePath::encode(path_).constData());
        if (handle_ == nullptr) {
            throw FileFormatError(QStringLiteral("This Word document is damaged: it can't be opened."),
                                  QStringLiteral("The zip reader could not open '%1'.").arg(path_));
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
    // The declared size is checked before anything is read or allocated.
    const std::uint64_t length = info.uncompressed_size;
    if (length > DocumentLimits::zipEntryBytes) {
        throw FileFormatError(
            QStringLiteral("This Word document holds more text than Penmark counts."),
            QStringLiteral("File '%1' in zip file '%2' declares %3 bytes, more than the limit of %4 MiB.")
                .arg(name, path_)
                .arg(length)
                .arg(DocumentLimits::zipEntryBytes >> 20));
    }
    result = unzOpenCurrentFile(zip);
    if (result != UNZ_OK) {
        readerFailed(QStringLiteral("open '%1'").arg(name), path_, result);
    }
    // Closes the entry however reading ends; the result tells a CRC error once everything was read.
    struct EntryCloser {
        unzFile zip;
        bool open = true;
        int close() {
            open = false;
            return unzCloseCurrentFile(zip);
        }
        ~EntryCloser() {
            if (open) {
                unzCloseCurrentFile(zip);
            }
        }
    } entry{zip};

    std::vector<char> chunk(std::size_t{256} * 1024);
    std::uint64_t total = 0;
    int read = 0;
    do {
        const std::uint64_t left = length - total;
        // One byte more than declared is asked for at the end: an entry that inflates beyond its
        // declared size is refused, never partly taken.
        const auto request = static_cast<unsigned>(left < chunk.size() ? left + 1 : chunk.size());
        read = unzReadCurrentFile(zip, chunk.data(), request);
        if (read > 0) {
            total += static_cast<std::uint64_t>(read);
            if (total > length) {
                damaged(QStringLiteral("File '%1' in zip file '%2' holds more data than it declares.")
                            .arg(name, path_));
            }
            consume(std::string_view(chunk.data(), static_cast<std::size_t>(read)));
        }
    } while (read > 0);
    if (read < 0 || total == 0) {
        damaged(QStringLiteral("Error reading data for file '%1' in zip file '%2' (errno %3).")
                    .arg(name, path_)
                    .arg(read));
    }
    if (total < length) {
        damaged(QStringLiteral("Short read of file '%1' in zip file '%2': %3 of %4 bytes.")
                    .arg(name, path_)
                    .arg(total)
                    .arg(length));
    }
    const int closed = entry.close();
    if (closed == UNZ_CRCERROR) {
        damaged(QStringLiteral("CRC error in file '%1' in zip file '%2'.").arg(name, path_));
    }
    if (closed != UNZ_OK) {
        readerFailed(QStringLiteral("finish reading '%1'").arg(name), path_, closed);
    }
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
