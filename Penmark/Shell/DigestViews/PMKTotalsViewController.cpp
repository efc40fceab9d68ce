#include "Penmark/Shell/DigestViews/PMKTotalsViewController.h"

#include "Penmark/Shell/Charts/PMKHourChartViewController.h"
#include "Penmark/Shell/DayData/PMKLabelFormatter.h"

#include <QLabel>
#include <QVBoxLayout>

PMKTotalsViewController::PMKTotalsViewController(QWidget* parent)
    : QWidget(parent), appTotalCountLabel_(new QLabel(this)), plotView_(new QWidget(this)),
      hourChartViewController_(PMKHourChartViewController::hourChartController(this)), dayChartPopover_(this),
      dayChartController_(plotView_, &dayChartPopover_) {
    setObjectName(QStringLiteral("PMKTotalsViewController"));
    appTotalCountLabel_->setObjectName(QStringLiteral("appTotalCountLabel"));
    QFont large = appTotalCountLabel_->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    appTotalCountLabel_->setFont(large);
    appTotalCountLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    plotView_->setObjectName(QStringLiteral("plotView"));
    plotView_->setMinimumHeight(64);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(appTotalCountLabel_);
    layout->addWidget(plotView_, 1);
}

PMKTotalsViewController::~PMKTotalsViewController() {
    dayChartPopover_.setDelegate(nullptr);
}

void PMKTotalsViewController::displayDayCountData(std::shared_ptr<PMKDayCountData> dayCountData) {
    dayCountData_ = std::move(dayCountData);
    if (!dayCountData_) {
        return;
    }
    displayAppTotal(dayCountData_->total());
    if (!dayCountData_->appCounts().empty()) {
        showChart();
        dayChartController_.displayAppTotalDistribution(*dayCountData_);
    } else {
        hideChart();
    }
}

void PMKTotalsViewController::displayAppTotal(quint64 total) {
    appTotalCountLabel_->setText(dailyAppTotalToLabelText(total));
}

QString PMKTotalsViewController::dailyAppTotalToLabelText(quint64 total) {
    return PMKLabelFormatter::labelFormatter().pluralizeWordsFor(total);
}

void PMKTotalsViewController::showChart() {
    plotView_->show();
}

void PMKTotalsViewController::hideChart() {
    plotView_->hide();
}

void PMKTotalsViewController::showPopoverForHour(quint64 hour, const QRect& rect, QWidget* view) {
    if (dayCountData_ && hourChartViewController_) {
        hourChartViewController_->showPopoverWithData(*dayCountData_, hour, rect, view);
    }
}

void PMKTotalsViewController::hideEvent(QHideEvent* event) {
    closePopover();
    QWidget::hideEvent(event);
}

void PMKTotalsViewController::closePopover() {
    if (hourChartViewController_) {
        hourChartViewController_->closePopover();
    }
}
