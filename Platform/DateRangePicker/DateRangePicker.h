#pragma once

#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QDateEdit;

// Picks a range of whole days: a list of presets and two date fields. The end is never before the start:
// moving one past the other moves the other along. Only the user's changes are reported; setting the
// range from code reports nothing. Main thread only.
class DateRangePicker : public QWidget {
    Q_OBJECT

public:
    // sinceAWeekAgo is the statistics' own first range: the same weekday a week ago through today.
    enum class Preset { today, last7Days, sinceAWeekAgo, last30Days, thisMonth, lastMonth, custom };

    // `today` gives the current day (of the calendar the program counts in).
    explicit DateRangePicker(std::function<QDate()> today, QWidget* parent = nullptr);

    QDate startDate() const;
    QDate endDate() const;
    // Shows the range (an end before the start is taken as the start) without reporting it.
    void setRange(QDate start, QDate end);
    Preset preset() const;
    // The first day there is anything to show for. A day typed before it becomes that day, or the start of
    // the range shown when that is earlier: never a day decades before. None (an invalid date): 1970.
    void setEarliestDate(QDate earliest);
    QDate earliestDate() const { return earliest_; }

    // The days a preset stands for on the given day; nothing for `custom`.
    static std::optional<std::pair<QDate, QDate>> presetRange(Preset preset, QDate today);

signals:
    void rangeChanged(QDate start, QDate end);

private:
    void showRange(QDate start, QDate end);
    void startEdited(QDate start);
    void endEdited(QDate end);
    void presetChosen(int index);
    void followPreset();

    std::function<QDate()> today_;
    QComboBox* presets_;
    QDateEdit* start_;
    QDateEdit* end_;
    QDate earliest_;
};
