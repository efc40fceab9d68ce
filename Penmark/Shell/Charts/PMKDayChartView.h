#pragma once

#include <QList>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class PMKBarPlotHoverDelegate;

// A day as 24 bars, one per hour of the local day, without axes or grid; under them, where the view is
// tall enough, a few hours are named (midnight, 6, noon, 18, or fewer where the names would not fit).
// Each bar fills its column but for one pixel, and the highest total reaches 1/1.05 of the bars' height. Any
// point of an hour's column (its full height) reports that hour to the hover delegate; the gap between two
// columns reports nothing, and leaving the view reports the exit. From the keyboard, Left and Right (Home,
// End) choose an hour, Enter or Space report it as the pointer would, and Escape or leaving the focus report
// the exit. Its accessible description lists the hours with words. Main thread only.
class PMKDayChartView final : public QWidget {
    Q_OBJECT

public:
    explicit PMKDayChartView(QWidget* parent = nullptr);

    // The 24 hourly totals, hour 0 first.
    void setTotals(QList<quint64> totals);
    const QList<quint64>& totals() const { return totals_; }

    void setHoverDelegate(PMKBarPlotHoverDelegate* delegate) { hoverDelegate_ = delegate; }

    // The bar of an hour in the view's coordinates; never narrower than one pixel, whatever the width.
    QRectF barRect(quint64 hour) const;
    // The horizontal centre of an hour's column.
    qreal barCentre(quint64 hour) const;
    // The hour whose bar (at any height) lies under the point; nothing in a gap or outside.
    std::optional<quint64> hourAt(const QPointF& point) const;
    // The height the bars take: the view's, less the hours' names under them.
    qreal plotHeight() const;
    // The hours named under the bars, with the text of each; none in a view too low for them.
    std::vector<std::pair<int, QString>> hourLabels() const;
    // The hour the keyboard is on.
    quint64 currentHour() const { return currentHour_; }

    QSize sizeHint() const override { return {240, 64}; }
    QSize minimumSizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    qreal columnWidth() const;
    qreal barWidth() const;
    void moveToHour(quint64 hour);

    QList<quint64> totals_;
    PMKBarPlotHoverDelegate* hoverDelegate_ = nullptr;
    quint64 currentHour_ = 0;
    // The keyboard opened the current hour's details.
    bool detailsShown_ = false;
};
