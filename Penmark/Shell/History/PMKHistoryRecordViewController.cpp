#include "Penmark/Shell/History/PMKHistoryRecordViewController.h"

#include "Penmark/Shell/Charts/PMKHourChartViewController.h"
#include "Penmark/Shell/DayData/PMKLabelFormatter.h"

#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTime>

PMKHistoryRecordViewController::PMKHistoryRecordViewController(QLocale locale, QWidget* parent)
    : QWidget(parent), locale_(locale), dateLabel_(new QLabel(this)), bestHourLabel_(new QLabel(this)),
      dayCountDataDisplayer_(new PMKTotalsViewController(this)) {
    setObjectName(QStringLiteral("PMKHistoryRecordViewController"));
    dateLabel_->setObjectName(QStringLiteral("dateLabel"));
    bestHourLabel_->setObjectName(QStringLiteral("bestHourLabel"));
    dateLabel_->setTextFormat(Qt::PlainText);
    bestHourLabel_->setTextFormat(Qt::PlainText);
    QFont bold = dateLabel_->font();
    bold.setBold(true);
    dateLabel_->setFont(bold);
    auto* bestHourTitle = new QLabel(tr("Best hour:"), this);
    bestHourTitle->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(dateLabel_, 0, 0);
    auto* bestHour = new QHBoxLayout;
    bestHour->addStretch(1);
    bestHour->addWidget(bestHourTitle);
    bestHour->addWidget(bestHourLabel_);
    layout->addLayout(bestHour, 0, 1);
    layout->addWidget(dayCountDataDisplayer_, 1, 0, 1, 2);
    layout->setRowStretch(1, 1);
}

void PMKHistoryRecordViewController::displayDayCountData(const std::shared_ptr<PMKDayCountData>& data,
                                                         const QDateTime& date) {
    displayDate(date);
    displayBestHour(data);
    if (data) {
        dayCountDataDisplayer_->displayDayCountData(data);
    } else {
        // Nothing of another day stays on show.
        dayCountDataDisplayer_->displayAppTotal(0);
        dayCountDataDisplayer_->hideChart();
    }
}

QString PMKHistoryRecordViewController::formattedDate(const QDate& date, const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.replace(QRegularExpression(QStringLiteral("d{4,}")), QStringLiteral("ddd"));
    format.replace(QRegularExpression(QStringLiteral("M{4,}")), QStringLiteral("MMM"));
    return locale.toString(date, format);
}

void PMKHistoryRecordViewController::displayDate(const QDateTime& date) {
    dateLabel_->setText(formattedDate(date.date(), locale_));
}

QString PMKHistoryRecordViewController::hourRange(int hour, const QLocale& locale) {
    return PMKHourChartViewController::hourRange(hour, locale);
}

void PMKHistoryRecordViewController::displayBestHour(const std::shared_ptr<PMKDayCountData>& data) {
    const quint64 words = data ? data->highestTotal() : 0;
    const QString count = PMKLabelFormatter::labelFormatter().pluralizeWordsFor(words);
    if (words == 0) {
        bestHourLabel_->setText(count);
        return;
    }
    // The earliest of the hours with the most words.
    int hour = 0;
    while (hour < 23 && data->totalAtHourOfDay(static_cast<quint64>(hour)) != words) {
        ++hour;
    }
    bestHourLabel_->setText(
        tr("%1, %2", "the best hour, then its words").arg(hourRange(hour, locale_), count));
}
