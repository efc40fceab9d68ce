#pragma once

#include "Penmark/Shell/Charts/PMKGenerateDataFromAppCounts.h"
#include "Penmark/Shell/DayData/PMKDayCountData.h"

#include <QLocale>
#include <QPointer>
#include <QWidget>

class PMKPieChartView;
class QLabel;
class QStackedWidget;

// The small window "PMKHourChartViewController" that shows one hour of a day beside the day chart: its
// time of day, its total and the pie of its applications with a legend of their colours, names and words
// (or a notice when none was written in). It
// takes neither focus nor the pointer, so the chart under it keeps reporting the pointer. Main thread
// only; its parent owns it.
class PMKHourChartViewController final : public QWidget {
    Q_OBJECT

public:
    explicit PMKHourChartViewController(QWidget* parent = nullptr);
    static PMKHourChartViewController* hourChartController(QWidget* parent) {
        return new PMKHourChartViewController(parent);
    }

    // Shows the hour below the rectangle of the view (above it where the screen ends first).
    void showPopoverWithData(const PMKDayCountData& data, quint64 hour, const QRect& rect, QWidget* view);
    void closePopover();

    void displayAppCounts(const PMKDayCountData& data, quint64 hour);
    void displayHourOfDay(quint64 hour);
    void displayTotal(quint64 total);
    bool hasNoData() const { return plotData_.empty(); }

    // The hour as the user's locale writes a time, such as 14:00 or 2:00 PM.
    static QString timeOfDay(quint64 hour);
    // The hour from its start to its end as the locale writes times, such as 14:00–15:00 or 2:00 PM–3:00
    // PM: the one form the popup and the history name an hour in.
    static QString hourRange(int hour, const QLocale& locale);

    const PMKGenerateDataFromAppCounts::Data& plotData() const { return plotData_; }
    QLabel* hourLabel() const { return hourLabel_; }
    QLabel* totalLabel() const { return totalLabel_; }
    QLabel* noDataLabel() const { return noDataLabel_; }
    PMKPieChartView* chartArea() const { return chartArea_; }
    QWidget* legend() const { return legend_; }
    // The legend's rows: the name, a tab, the words.
    QStringList legendTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void displayPieChart();
    void displayLegend();

    QLabel* hourLabel_;
    QLabel* totalLabel_;
    QLabel* noDataLabel_;
    PMKPieChartView* chartArea_;
    QWidget* legend_;
    QStackedWidget* stack_;
    PMKGenerateDataFromAppCounts::Data plotData_;
};
