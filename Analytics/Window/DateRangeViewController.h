#pragma once

#include "Analytics/DateRange/DateRangeEventSource.h"
#include "Analytics/DateRange/DisplaysDateRange.h"
#include "Analytics/Export/ExportEventSource.h"
#include "Platform/Suppliers/MBXCalendar.h"

#include <QWidget>

class DateRangePicker;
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

    DateRangePicker* rangePickerView() const { return rangePicker_; }
    QPushButton* shareButton() const { return shareButton_; }

private:
    void changeDateRange(QDate start, QDate end);
    void share();

    MBXCalendar calendar_;
    DateRangePicker* rangePicker_;
    QPushButton* shareButton_;
    DateRangeEventSource::DidChangeDateRange didChangeDateRange_;
    ExportEventSource::DidSelectExportURL didSelectExportURL_;
};

} // namespace Analytics
