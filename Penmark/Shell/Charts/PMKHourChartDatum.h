#pragma once

#include <QColor>
#include <QImage>
#include <memory>

// One slice of an hour's pie: an application's words in that hour and its icon. Shared
// (std::shared_ptr) between the slicing and the chart that draws it. Main thread only.
class PMKHourChartDatum {
public:
    PMKHourChartDatum(quint64 count, QImage icon) : count_(count), icon_(std::move(icon)) {}
    virtual ~PMKHourChartDatum() = default;
    static std::shared_ptr<PMKHourChartDatum> hourChartDatum(quint64 count, QImage icon) {
        return std::make_shared<PMKHourChartDatum>(count, std::move(icon));
    }

    quint64 count() const { return count_; }
    const QImage& icon() const { return icon_; }
    virtual bool isRemainder() const { return false; }
    // The order of slices: by count.
    bool operator<(const PMKHourChartDatum& other) const { return count_ < other.count_; }

    // The slice's colour: the icon's average colour, more saturated and brighter.
    virtual QColor sliceFill() const;
    // The picture on the slice, 32 x 32.
    virtual QImage sizedIcon() const;
    // The same hue and alpha, saturation + 0.2 and brightness + 0.4, each at most 1.
    static QColor vibrantColor(const QColor& colour);

private:
    quint64 count_;
    QImage icon_;
};

// The average colour of an image: the image drawn into one pixel.
QColor pmk_averageColor(const QImage& image);
