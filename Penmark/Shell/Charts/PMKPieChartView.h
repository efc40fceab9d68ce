#pragma once

#include "Penmark/Shell/Charts/PMKGenerateDataFromAppCounts.h"

#include <QWidget>

// An hour's applications as a ring: slices anticlockwise from 45 degrees, each in a colour of its own
// (the rest in grey) and labelled with its icon and its count; its accessible description says the
// figures. The ring's radius is 0.35 of the
// smaller side (less 2 pixels), the hole a quarter of that. Main thread only.
class PMKPieChartView final : public QWidget {
    Q_OBJECT

public:
    explicit PMKPieChartView(QWidget* parent = nullptr);

    void setData(PMKGenerateDataFromAppCounts::Data data);
    const PMKGenerateDataFromAppCounts::Data& data() const { return data_; }

    // The colour of the slice at the index, which the legend shows beside its name.
    QColor sliceColour(std::size_t index) const;

    qreal radius() const;
    qreal innerRadius() const { return radius() / 4.0; }

    QSize sizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawLabel(QPainter& painter, const PMKHourChartDatum& datum, QPointF centre) const;

    PMKGenerateDataFromAppCounts::Data data_;
};
