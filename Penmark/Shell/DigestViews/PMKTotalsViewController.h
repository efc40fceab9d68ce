#pragma once

#include "Penmark/Shell/Charts/PMKDayChartController.h"
#include "Penmark/Shell/Charts/PMKDayChartControllerDelegate.h"
#include "Penmark/Shell/Charts/PMKDayChartPopover.h"
#include "Penmark/Shell/Charts/PMKHourChartViewController.h"

#include <QPointer>
#include <QWidget>
class QLabel;

// The day's total in words above its chart of 24 hourly bars; resting the pointer on an hour opens the
// hour's popup. The chart is hidden for a day without any application. Main thread only.
class PMKTotalsViewController final : public QWidget, public PMKDayChartControllerDelegate {
    Q_OBJECT

public:
    explicit PMKTotalsViewController(QWidget* parent = nullptr);
    ~PMKTotalsViewController() override;

    void displayDayCountData(std::shared_ptr<PMKDayCountData> dayCountData);
    void displayAppTotal(quint64 total);
    static QString dailyAppTotalToLabelText(quint64 total);
    void showChart();
    void hideChart();

    void showPopoverForHour(quint64 hour, const QRect& rect, QWidget* view) override;
    void closePopover() override;

    QLabel* appTotalCountLabel() const { return appTotalCountLabel_; }
    QWidget* plotView() const { return plotView_; }
    PMKHourChartViewController* hourChartViewController() const { return hourChartViewController_; }
    const PMKDayChartController& dayChartController() const { return dayChartController_; }

protected:
    // The hour's popup is a window of its own: it goes with the view that showed it.
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* appTotalCountLabel_;
    QWidget* plotView_;
    QPointer<PMKHourChartViewController> hourChartViewController_;
    PMKDayChartPopover dayChartPopover_;
    PMKDayChartController dayChartController_;
    std::shared_ptr<PMKDayCountData> dayCountData_;
};
