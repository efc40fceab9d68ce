#include "Platform/IconFile/IcnsCodec.h"
#include "Platform/IconFile/IconFileWriter.h"
#include "tests/Support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QImage square(int points, double scale = 1, QRgb colour = qRgba(200, 40, 10, 255)) {
    const int pixels = static_cast<int>(points * scale);
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(colour);
    image.setDevicePixelRatio(scale);
    return image;
}

QImage rectangle(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return image;
}

QList<double> pointWidths(const QList<QImage>& images) {
    QList<double> widths;
    for (const QImage& image : images) {
        widths.append(IconImage::pointSize(image).width());
    }
    return widths;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(IcnsCodecTest, RepresentationsComeBackWithTheirPointSizesAndPixels) {
    const QList<QImage> written = {square(16), square(16, 2), square(20), square(512, 2), square(600)};
    const auto bytes = IcnsCodec::encode(written);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("icns"));
    EXPECT_EQ(qFromBigEndian<quint32>(bytes->constData() + 4), quint32(bytes->size()));
    // Known sizes use the format's own entry types, which other readers understand.
    EXPECT_EQ(bytes->mid(8, 4), "icp4");
    EXPECT_TRUE(bytes->contains("ic11"));
    EXPECT_TRUE(bytes->contains("ic10"));

    const auto image = IcnsCodec::decode(*bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->representations().size(), written.size());
    EXPECT_EQ(pointWidths(image->representations()), (QList<double>{16, 16, 20, 512, 600}));
    EXPECT_EQ(image->representations()[1].width(), 32);
    EXPECT_EQ(image->representations()[4].pixel(10, 10), qRgba(200, 40, 10, 255));
    EXPECT_EQ(image->size(), QSizeF(16, 16));
}

TEST(IcnsCodecTest, RefusesFilesThatHoldNoReadableIcon) {
    const QByteArray valid = *IcnsCodec::encode({square(16)});
    QByteArray lyingEntry = valid;
    qToBigEndian<quint32>(0x7fffffff, lyingEntry.data() + 12);
    QByteArray lyingHeader = valid;
    qToBigEndian<quint32>(quint32(valid.size() + 100), lyingHeader.data() + 4);
    QByteArray tinyEntry = valid;
    qToBigEndian<quint32>(4, tinyEntry.data() + 12);
    QByteArray notPng("icns\0\0\0\x14it32\0\0\0\x0c"
                      "abcd",
                      20);

    const QList<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("GIF89a garbage")},
        {"entry longer than the file", lyingEntry},
        {"header longer than the file", lyingHeader},
        {"entry shorter than its header", tinyEntry},
        {"only bitmap entries", notPng},
        {"header only", QByteArray("icns\0\0\0\x08", 8)},
    };
    for (const auto& [name, bytes] : cases) {
        QString error;
        EXPECT_FALSE(IcnsCodec::decode(bytes, &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    EXPECT_FALSE(IcnsCodec::encode({}));
    EXPECT_FALSE(IcnsCodec::encode({QImage()}));
}

TEST(IconFileWriterTest, AtMostTenRepresentationsAreAllKept) {
    const IconImage image({square(16), square(20), square(600)});
    EXPECT_EQ(pointWidths(IconFileWriter::representationsToWrite(image)), (QList<double>{16, 20, 600}));
}

TEST(IconFileWriterTest, MoreThanTenKeepOnlyTheFirstTenSquarePowerOfTwoSizes) {
    QList<QImage> many = {square(20), rectangle(32, 16), square(8), square(1024), square(16), square(32, 2)};
    for (int points : {32, 64, 128, 256, 512, 16, 32, 64, 128}) {
        many.append(square(points));
    }
    ASSERT_GT(many.size(), 10);
    const QList<QImage> kept = IconFileWriter::representationsToWrite(IconImage(many));
    EXPECT_EQ(pointWidths(kept), (QList<double>{16, 32, 32, 64, 128, 256, 512, 16, 32, 64}));
    for (const QImage& image : kept) {
        EXPECT_EQ(image.width(), image.height());
    }

    // Twelve representations of which none fits give an image that cannot be written.
    QList<QImage> unfit;
    for (int i = 0; i < 12; ++i) {
        unfit.append(square(20 + i));
    }
    QTemporaryDir dir;
    const auto error = IconFileWriter::saveAsIcon(IconImage(unfit), dir.filePath("x.icns"), true);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, FileErrorCode::writeUnknown);
}

TEST(IconFileWriterTest, OverwriteDecidesWhetherAnExistingFileIsReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath("org.example.Writer.icns");
    ASSERT_FALSE(IconFileWriter::saveAsIcon(IconImage(square(16)), path, true));
    const QByteArray first = readAll(path);

    const auto refused = IconFileWriter::saveAsIcon(IconImage(square(32)), path, false);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->domain, FileErrorCode::domain);
    EXPECT_EQ(refused->code, FileErrorCode::writeFileExists);
    EXPECT_EQ(refused->userInfo.value(FileErrorCode::pathKey).toString(), path);
    EXPECT_EQ(readAll(path), first);

    ASSERT_FALSE(IconFileWriter::saveAsIcon(IconImage(square(32)), path, true));
    const auto replaced = IcnsCodec::decode(readAll(path));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->size(), QSizeF(32, 32));

    const auto noFolder =
        IconFileWriter::saveAsIcon(IconImage(square(16)), dir.filePath("none/a.icns"), true);
    ASSERT_TRUE(noFolder);
    EXPECT_EQ(noFolder->code, FileErrorCode::writeUnknown);
}

} // namespace
