#include "Platform/IconFile/IcnsCodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <array>
#include <cmath>

namespace {

struct EntryType {
    const char* code;
    int pixels;
    int scale;
};

// The PNG entry types of the format, by pixel size and scale.
constexpr std::array<EntryType, 11> standardTypes{{
    {"icp4", 16, 1},
    {"icp5", 32, 1},
    {"icp6", 64, 1},
    {"ic07", 128, 1},
    {"ic08", 256, 1},
    {"ic09", 512, 1},
    {"ic11", 32, 2},
    {"ic12", 64, 2},
    {"ic13", 256, 2},
    {"ic14", 512, 2},
    {"ic10", 1024, 2},
}};

constexpr const char* privateType = "pmkx";
constexpr const char* pointSizeKey = "PointSize";
const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

QByteArray typeFor(const QImage& image, const QList<QByteArray>& used) {
    const double ratio = image.devicePixelRatio();
    for (const EntryType& type : standardTypes) {
        if (image.width() == type.pixels && image.height() == type.pixels &&
            std::abs(ratio - type.scale) < 1e-6 && !used.contains(type.code)) {
            return type.code;
        }
    }
    return privateType;
}

void appendBigEndian(QByteArray& out, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

double standardScale(const QByteArray& code) {
    for (const EntryType& type : standardTypes) {
        if (code == type.code) {
            return type.scale;
        }
    }
    return 1;
}

} // namespace

std::optional<QByteArray> IcnsCodec::encode(const QList<QImage>& representations, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    };
    if (representations.isEmpty()) {
        return fail(QStringLiteral("an icon needs at least one image"));
    }
    if (representations.size() > maximumEntries) {
        return fail(QStringLiteral("too many images for one icon"));
    }

    QByteArray body;
    QList<QByteArray> used;
    for (const QImage& representation : representations) {
        if (representation.isNull()) {
            return fail(QStringLiteral("an empty image cannot be written"));
        }
        QImage image = representation;
        const QSizeF points = IconImage::pointSize(representation);
        image.setText(pointSizeKey, QStringLiteral("%1 %2").arg(points.width()).arg(points.height()));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) {
            return fail(writer.errorString());
        }
        const QByteArray type = typeFor(representation, used);
        used.append(type);
        body.append(type);
        appendBigEndian(body, static_cast<quint32>(png.size() + 8));
        body.append(png);
    }
    if (body.size() + 8 > maximumFileSize) {
        return fail(QStringLiteral("the icon is too large"));
    }

    QByteArray file("icns");
    appendBigEndian(file, static_cast<quint32>(body.size() + 8));
    file.append(body);
    return file;
}

std::optional<IconImage> IcnsCodec::decode(const QByteArray& bytes, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error) {
            *error = reason;
        }
        return std::nullopt;
    };
    if (bytes.size() > maximumFileSize) {
        return fail(QStringLiteral("the icon file is too large"));
    }
    if (bytes.size() < 8 || !bytes.startsWith("icns")) {
        return fail(QStringLiteral("not an icon file"));
    }
    const quint32 declared = qFromBigEndian<quint32>(bytes.constData() + 4);
    if (declared < 8 || declared > static_cast<quint32>(bytes.size())) {
        return fail(QStringLiteral("the icon file is truncated"));
    }

    QList<QImage> representations;
    qsizetype offset = 8;
    int entries = 0;
    while (offset + 8 <= qsizetype(declared)) {
        if (++entries > maximumEntries) {
            return fail(QStringLiteral("the icon file has too many entries"));
        }
        const QByteArray code = bytes.mid(offset, 4);
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + offset + 4);
        if (length < 8 || qsizetype(length) > qsizetype(declared) - offset) {
            return fail(QStringLiteral("an icon entry runs past the end of the file"));
        }
        const QByteArray data = bytes.mid(offset + 8, length - 8);
        offset += length;
        if (!data.startsWith(pngSignature)) {
            continue; // older bitmap and JPEG 2000 entries are not read
        }

        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        QImage image = reader.read();
        if (image.isNull()) {
            continue;
        }
        double ratio = standardScale(code);
        const QStringList points = image.text(pointSizeKey).split(u' ');
        if (points.size() == 2) {
            bool ok = false;
            const double width = points.first().toDouble(&ok);
            if (ok && width > 0) {
                ratio = image.width() / width;
            }
        }
        image.setDevicePixelRatio(ratio);
        representations.append(image);
    }
    if (representations.isEmpty()) {
        return fail(QStringLiteral("the icon file holds no readable image"));
    }
    return IconImage(representations);
}
