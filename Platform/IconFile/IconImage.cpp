#include "Platform/IconFile/IconImage.h"

namespace {

bool isDrawable(const QImage& image) {
    return !image.isNull();
}

} // namespace

IconImage::IconImage(const QImage& representation) {
    if (isDrawable(representation)) {
        representations_.append(representation);
    }
}

IconImage::IconImage(QList<QImage> representations) {
    representations.removeIf([](const QImage& image) { return !isDrawable(image); });
    representations_ = std::move(representations);
}

IconImage IconImage::blank(QSize points) {
    QImage image(points, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return IconImage(image);
}

QSizeF IconImage::size() const {
    return representations_.isEmpty() ? QSizeF() : pointSize(representations_.first());
}

QSizeF IconImage::pointSize(const QImage& representation) {
    return representation.deviceIndependentSize();
}
