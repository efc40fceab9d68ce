#pragma once

#include "Penmark/Shell/Charts/PMKHourChartDatum.h"

#include <QList>

// The slice of the applications folded together: their words and their icons, of which the first
// three are drawn as a collage in a neutral grey slice, named by how many they are. Shared like every
// slice. Main thread only.
class PMKRemaindersDatum final : public PMKHourChartDatum {
public:
    PMKRemaindersDatum(quint64 count, QList<QImage> icons)
        : PMKHourChartDatum(count, {}), icons_(std::move(icons)) {}
    static std::shared_ptr<PMKRemaindersDatum> remaindersDatum(quint64 count, QList<QImage> icons) {
        return std::make_shared<PMKRemaindersDatum>(count, std::move(icons));
    }

    const QList<QImage>& icons() const { return icons_; }
    bool isRemainder() const override { return true; }
    QString name() const override;
    QImage sizedIcon() const override { return iconCollection(); }
    // 32 x 32: the first icon at (8, 16), the second at (16, 10), the third at (4, 3), each 16 x 16
    // (measured from the bottom left, as the picture stands on the slice).
    QImage iconCollection() const;

private:
    QList<QImage> icons_;
};
