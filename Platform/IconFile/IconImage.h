#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>

// A picture kept at several sizes, like an application icon. Each representation is a QImage whose
// device pixel ratio gives its size in points (pixels divided by the ratio).
// Any thread; one instance is used by one thread at a time.
class IconImage {
public:
    IconImage() = default;
    explicit IconImage(const QImage& representation);
    explicit IconImage(QList<QImage> representations);

    // A transparent image of the given size in points with one representation.
    static IconImage blank(QSize points);

    const QList<QImage>& representations() const { return representations_; }
    bool isNull() const { return representations_.isEmpty(); }
    // The size in points of the first representation; empty without one.
    QSizeF size() const;

    static QSizeF pointSize(const QImage& representation);

private:
    QList<QImage> representations_;
};
