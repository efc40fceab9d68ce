#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>

// One slice of an hour's pie: an application's words in that hour, its name and its icon. Shared
// (std::shared_ptr) between the slicing and the chart that draws it. Main thread only.
class PMKHourChartDatum {
public:
    PMKHourChartDatum(quint64 count, QImage icon, QString name = {})
        : count_(count), icon_(std::move(icon)), name_(std::move(name)) {}
    virtual ~PMKHourChartDatum() = default;
    static std::shared_ptr<PMKHourChartDatum> hourChartDatum(quint64 count, QImage icon, QString name = {}) {
        return std::make_shared<PMKHourChartDatum>(count, std::move(icon), std::move(name));
    }

    quint64 count() const { return count_; }
    const QImage& icon() const { return icon_; }
    // The name the legend shows for the slice (plain text).
    virtual QString name() const { return name_; }
    virtual bool isRemainder() const { return false; }
    // The order of slices: by count.
    bool operator<(const PMKHourChartDatum& other) const { return count_ < other.count_; }

    // The picture on the slice, 32 x 32.
    virtual QImage sizedIcon() const;

private:
    quint64 count_;
    QImage icon_;
    QString name_;
};

// The average colour of an image: the image drawn into one pixel.
QColor pmk_averageColor(const QImage& image);
