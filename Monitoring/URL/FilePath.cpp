#include "FilePath.h"

#include "Shared/WordCount/Utf8Sequence.h"

namespace Monitoring::FilePath {

namespace {

constexpr char16_t escapeBase = 0xDC00;

} // namespace

QByteArray encode(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size() * 3);
    qsizetype runStart = 0;
    auto flushRun = [&](qsizetype end) {
        if (end > runStart) {
            bytes.append(QStringView(path).mid(runStart, end - runStart).toUtf8());
        }
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path.at(i).unicode();
        const bool lowSurrogate = unit >= 0xDC00 && unit <= 0xDFFF;
        const bool paired = lowSurrogate && i > 0 && path.at(i - 1).isHighSurrogate();
        if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF && !paired) {
            flushRun(i);
            bytes.append(static_cast<char>(unit - escapeBase));
            runStart = i + 1;
        }
    }
    flushRun(path.size());
    return bytes;
}

QString decode(const QByteArray& bytes) {
    QString path;
    path.reserve(bytes.size());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype runStart = 0;
    qsizetype i = 0;
    while (i < size) {
        const auto length =
            static_cast<qsizetype>(Utf8Sequence::length(data + i, static_cast<std::size_t>(size - i)));
        if (length > 0) {
            i += length;
            continue;
        }
        path.append(QString::fromUtf8(bytes.constData() + runStart, i - runStart));
        path.append(QChar(char16_t(escapeBase + data[i])));
        ++i;
        runStart = i;
    }
    path.append(QString::fromUtf8(bytes.constData() + runStart, size - runStart));
    return path;
}

QUrl url(const QString& path) {
    // Letters, digits, "-._~" and "/" stay as they are; every other byte is percent-encoded.
    return QUrl::fromEncoded(QByteArrayLiteral("file://") + encode(path).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

QString ofURL(const QUrl& url) {
    if (!url.isLocalFile()) {
        return {};
    }
    // A host other than the local one names a share, as QUrl::toLocalFile() has it.
    const QString host = url.host();
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return host.isEmpty() ? decode(path) : QStringLiteral("//") + host + decode(path);
}

} // namespace Monitoring::FilePath
