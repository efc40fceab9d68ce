#pragma once

#include "Penmark/Shell/DayData/PMKDayCountData.h"
#include "Penmark/Shell/DigestViews/PMKTotalsViewController.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>
#include <memory>

class QLabel;

// The selected day under the history's calendar: its date, its best hour's words and its total with the
// chart of its hours. One serves every selected day. Main thread only.
class PMKHistoryRecordViewController final : public QWidget {
    Q_OBJECT

public:
    explicit PMKHistoryRecordViewController(QLocale locale, QWidget* parent = nullptr);

    // A day without data shows 0 words and no chart.
    void displayDayCountData(const std::shared_ptr<PMKDayCountData>& data, const QDateTime& date);
    void displayDate(const QDateTime& date);
    // The hour with the most words, named by its start and end in the locale's time format, and its words.
    void displayBestHour(const std::shared_ptr<PMKDayCountData>& data);

    // The weekday, day, abbreviated month and year in the order and form of the locale.
    static QString formattedDate(const QDate& date, const QLocale& locale);
    // "14:00–15:00" for the hour 14, in the locale's short time format.
    static QString hourRange(int hour, const QLocale& locale);

    QLabel* dateLabel() const { return dateLabel_; }
    QLabel* bestHourLabel() const { return bestHourLabel_; }
    PMKTotalsViewController* dayCountDataDisplayer() const { return dayCountDataDisplayer_; }

private:
    QLocale locale_;
    QLabel* dateLabel_;
    QLabel* bestHourLabel_;
    PMKTotalsViewController* dayCountDataDisplayer_;
};
