#pragma once

#include "Analytics/DateRange/DateRangeEventSource.h"
#include "Analytics/DateRange/DisplaysDateRange.h"
#include "Analytics/Export/ExportEventSource.h"
#include "Platform/Suppliers/MBXCalendar.h"

#include <QWidget>

class DateRangePicker;
class QLabel;
class QPushButton;

namespace Analytics {

// The window's bar: the date-range picker and the export button. Main thread only.
class DateRangeViewController : public QWidget {
    Q_OBJECT

public:
    DateRangeViewController(MBXCalendar calendar, std::function<QDateTime()> now, QWidget* parent = nullptr);

    void displayDateRange(const QDateTime& startDate, const QDateTime& endDate);
    void setDidChangeDateRange(DateRangeEventSource::DidChangeDateRange handler) {
        didChangeDateRange_ = std::move(handler);
    }
    void setDidSelectExportURL(ExportEventSource::DidSelectExportURL handler) {
        didSelectExportURL_ = std::move(handler);
    }
    void setExportAvailable(bool available);
    // While the figures below are of an earlier range than the dates show: a note says the days are being
    // read, and nothing is exported.
    void setReading(bool reading);
    QLabel* readingLabel() const { return readingLabel_; }

    DateRangePicker* rangePickerView() const { return rangePicker_; }
    QPushButton* shareButton() const { return shareButton_; }

private:
    void changeDateRange(QDate start, QDate end);
    void share();

    MBXCalendar calendar_;
    DateRangePicker* rangePicker_;
    QPushButton* shareButton_;
    QLabel* readingLabel_;
    bool exportAvailable_ = false;
    bool reading_ = false;
    DateRangeEventSource::DidChangeDateRange didChangeDateRange_;
    ExportEventSource::DidSelectExportURL didSelectExportURL_;
};

} // namespace Analytics
