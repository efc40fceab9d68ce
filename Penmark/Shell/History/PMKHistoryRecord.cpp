#include "Penmark/Shell/History/PMKHistoryRecord.h"

#include "Penmark/Shell/DayData/PMKLabelFormatter.h"

PMKHistoryRecord::PMKHistoryRecord(QDateTime date, int day, std::optional<quint64> total, QLocale locale)
    : date_(std::move(date)), day_(day), total_(total), locale_(locale) {}

std::shared_ptr<PMKHistoryRecord> PMKHistoryRecord::emptyHistoryRecordForDate(const QDateTime& date,
                                                                              const QLocale& locale) {
    return std::make_shared<PMKHistoryRecord>(date, date.date().day(), std::nullopt, locale);
}

std::shared_ptr<PMKHistoryRecord> PMKHistoryRecord::historyRecordForDate(const QDateTime& date, quint64 total,
                                                                         const QLocale& locale) {
    return std::make_shared<PMKHistoryRecord>(date, date.date().day(), total, locale);
}

QString PMKHistoryRecord::cellDayText() const {
    return locale_.toString(day_);
}

QString PMKHistoryRecord::cellDetailText() const {
    return total_ ? locale_.toString(*total_) : QString();
}

QString PMKHistoryRecord::cellAccessibleText() const {
    return total_ ? PMKLabelFormatter::labelFormatter().pluralizeWordsFor(*total_) : QString();
}
