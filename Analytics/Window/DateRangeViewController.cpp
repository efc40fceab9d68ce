#include "Analytics/Window/DateRangeViewController.h"

#include "Analytics/Window/ExportSheet.h"
#include "Platform/DateRangePicker/DateRangePicker.h"
#include "Platform/Workspace/ThemeIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Analytics {

DateRangeViewController::DateRangeViewController(MBXCalendar calendar, std::function<QDateTime()> now,
                                                 QWidget* parent)
    : QWidget(parent), calendar_(calendar),
      rangePicker_(
          new DateRangePicker([calendar, now = std::move(now)] { return calendar.date(now()); }, this)),
      shareButton_(new QPushButton(tr("&Export…"), this)), readingLabel_(new QLabel(tr("Reading…"), this)) {
    readingLabel_->setObjectName(QStringLiteral("readingLabel"));
    readingLabel_->hide();
    rangePicker_->setObjectName(QStringLiteral("rangePicker"));
    shareButton_->setObjectName(QStringLiteral("exportButton"));
    shareButton_->setToolTip(tr("Save the daily totals of these days as a CSV file"));
    shareButton_->setIcon(ThemeIcon::fromTheme(QStringLiteral("document-save-as")));
    shareButton_->setEnabled(false);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(rangePicker_);
    layout->addSpacing(8);
    layout->addWidget(readingLabel_);
    layout->addStretch(1);
    layout->addWidget(shareButton_);

    connect(rangePicker_, &DateRangePicker::rangeChanged, this, &DateRangeViewController::changeDateRange);
    connect(shareButton_, &QPushButton::clicked, this, &DateRangeViewController::share);
}

void DateRangeViewController::changeDateRange(QDate start, QDate end) {
    if (didChangeDateRange_) {
        didChangeDateRange_(calendar_.startOfDay(start), calendar_.startOfDay(end));
    }
}

void DateRangeViewController::displayDateRange(const QDateTime& startDate, const QDateTime& endDate) {
    const QDate start = calendar_.date(startDate);
    const QDate end = calendar_.date(endDate);
    if (start == rangePicker_->startDate() && end == rangePicker_->endDate()) {
        return;
    }
    rangePicker_->setRange(start, end);
}

void DateRangeViewController::setExportAvailable(bool available) {
    exportAvailable_ = available;
    shareButton_->setEnabled(exportAvailable_ && !reading_);
}

void DateRangeViewController::setReading(bool reading) {
    reading_ = reading;
    readingLabel_->setVisible(reading);
    shareButton_->setEnabled(exportAvailable_ && !reading_);
}

void DateRangeViewController::share() {
    if (!didSelectExportURL_ || !window()) {
        return;
    }
    ExportSheet::beginExport(
        window(), ExportSheet::suggestedFileName(rangePicker_->startDate(), rangePicker_->endDate()),
        didSelectExportURL_);
}

} // namespace Analytics
