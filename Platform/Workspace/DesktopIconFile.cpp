#include "Platform/Workspace/DesktopIconFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

std::optional<QByteArray> DesktopIconFile::readRegularFile(const QString& path, qint64 maximumSize) {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray encoded = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const Descriptor file(::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > maximumSize) {
        return std::nullopt;
    }
    QByteArray contents;
    contents.resize(static_cast<qsizetype>(status.st_size));
    qsizetype filled = 0;
    while (filled < contents.size()) {
        const ssize_t got =
            ::read(file.get(), contents.data() + filled, static_cast<size_t>(contents.size() - filled));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break; // the file shrank meanwhile
        }
        filled += got;
    }
    contents.truncate(filled);
    return contents;
}

QImage DesktopIconFile::read(const QString& path) {
    auto contents = readRegularFile(path, maximumIconFileSize);
    if (!contents) {
        return {};
    }
    QBuffer buffer(&*contents);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maximumIconSide || size.height() > maximumIconSide)) {
        reader.setScaledSize(size.scaled(maximumIconSide, maximumIconSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}
