#include "FilePath.h"

namespace Monitoring::FilePath {

namespace {

constexpr char16_t escapeBase = 0xDC00;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of bytes, or 0 when it is not one.
int validSequenceLength(const unsigned char* bytes, qsizetype available) {
    const unsigned char lead = bytes[0];
    if (lead < 0x80) {
        return 1;
    }
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0; // no overlong form
        } else if (lead == 0xED) {
            high = 0x9F; // no surrogate
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F; // nothing above U+10FFFF
        }
    } else {
        return 0;
    }
    if (available < length || bytes[1] < low || bytes[1] > high) {
        return 0;
    }
    for (int i = 2; i < length; ++i) {
        if (!isContinuation(bytes[i])) {
            return 0;
        }
    }
    return length;
}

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
        const int length = validSequenceLength(data + i, size - i);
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
