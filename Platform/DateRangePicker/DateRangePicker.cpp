#include "Platform/DateRangePicker/DateRangePicker.h"

#include "Platform/DateRangePicker/DayEdit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <algorithm>

namespace {
constexpr DateRangePicker::Preset presetOrder[] = {
    DateRangePicker::Preset::today,         DateRangePicker::Preset::last7Days,
    DateRangePicker::Preset::sinceAWeekAgo, DateRangePicker::Preset::last30Days,
    DateRangePicker::Preset::thisMonth,     DateRangePicker::Preset::lastMonth,
    DateRangePicker::Preset::custom};

QDateEdit* makeDateEdit(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* edit = new DayEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setCalendarPopup(true);
    // Typing a year digit by digit would otherwise report years such as 2 or 20 on the way.
    edit->setKeyboardTracking(false);
    return edit;
}
} // namespace

DateRangePicker::DateRangePicker(std::function<QDate()> today, QWidget* parent)
    : QWidget(parent), today_(std::move(today)), presets_(new QComboBox(this)),
      start_(makeDateEdit(QStringLiteral("startDateEdit"), tr("First day"), this)),
      end_(makeDateEdit(QStringLiteral("endDateEdit"), tr("Last day"), this)) {
    presets_->setObjectName(QStringLiteral("presetBox"));
    presets_->setAccessibleName(tr("Range"));
    presets_->addItem(tr("Today"));
    presets_->addItem(tr("Last 7 days"));
    presets_->addItem(tr("Last 8 days, since this day last week"));
    presets_->addItem(tr("Last 30 days"));
    presets_->addItem(tr("This month"));
    presets_->addItem(tr("Last month"));
    presets_->addItem(tr("Custom"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(presets_);
    layout->addSpacing(8);
    layout->addWidget(start_);
    auto* dash = new QLabel(QStringLiteral("–"), this);
    dash->setAccessibleName(tr("to"));
    layout->addWidget(dash);
    layout->addWidget(end_);
    setTabOrder(presets_, start_);
    setTabOrder(start_, end_);

    const QDate now = today_();
    showRange(now, now);
    connect(presets_, &QComboBox::activated, this, &DateRangePicker::presetChosen);
    connect(start_, &QDateEdit::dateChanged, this, &DateRangePicker::startEdited);
    connect(end_, &QDateEdit::dateChanged, this, &DateRangePicker::endEdited);
}

QDate DateRangePicker::startDate() const {
    return start_->date();
}
QDate DateRangePicker::endDate() const {
    return end_->date();
}

DateRangePicker::Preset DateRangePicker::preset() const {
    return presetOrder[std::clamp(presets_->currentIndex(), 0, int(std::size(presetOrder)) - 1)];
}

std::optional<std::pair<QDate, QDate>> DateRangePicker::presetRange(Preset preset, QDate today) {
    const QDate firstOfMonth(today.year(), today.month(), 1);
    switch (preset) {
    case Preset::today:
        return std::pair{today, today};
    case Preset::last7Days:
        return std::pair{today.addDays(-6), today};
    case Preset::sinceAWeekAgo:
        return std::pair{today.addDays(-7), today};
    case Preset::last30Days:
        return std::pair{today.addDays(-29), today};
    case Preset::thisMonth:
        return std::pair{firstOfMonth, today};
    case Preset::lastMonth:
        return std::pair{firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)};
    case Preset::custom:
        break;
    }
    return std::nullopt;
}

void DateRangePicker::setRange(QDate start, QDate end) {
    showRange(start, end < start ? start : end);
}

void DateRangePicker::showRange(QDate start, QDate end) {
    const QSignalBlocker blockStart(start_);
    const QSignalBlocker blockEnd(end_);
    // No words lie ahead: a year past today is room enough, and keeps a slip of the year field from asking
    // for centuries of days.
    const QDate latest = std::max({today_().addYears(1), start, end});
    start_->setMaximumDate(latest);
    end_->setMaximumDate(latest);
    // A day typed before the first one there is anything for becomes that day (or the range's start, when
    // earlier).
    const QDate earliest = earliest_.isValid() ? std::min({earliest_, start, end}) : QDate(1970, 1, 1);
    start_->setMinimumDate(earliest);
    end_->setMinimumDate(earliest);
    start_->setDate(start);
    end_->setDate(end);
    followPreset();
}

void DateRangePicker::setEarliestDate(QDate earliest) {
    earliest_ = earliest;
    showRange(startDate(), endDate());
}

void DateRangePicker::followPreset() {
    const QSignalBlocker block(presets_);
    const QDate today = today_();
    for (int i = 0; i < int(std::size(presetOrder)); ++i) {
        const auto range = presetRange(presetOrder[i], today);
        if (range && range->first == startDate() && range->second == endDate()) {
            presets_->setCurrentIndex(i);
            return;
        }
    }
    presets_->setCurrentIndex(int(std::size(presetOrder)) - 1);
}

void DateRangePicker::startEdited(QDate start) {
    if (endDate() < start) {
        const QSignalBlocker block(end_);
        end_->setDate(start);
    }
    followPreset();
    emit rangeChanged(startDate(), endDate());
}

void DateRangePicker::endEdited(QDate end) {
    if (end < startDate()) {
        const QSignalBlocker block(start_);
        start_->setDate(end);
    }
    followPreset();
    emit rangeChanged(startDate(), endDate());
}

void DateRangePicker::presetChosen(int index) {
    const auto range =
        presetRange(presetOrder[std::clamp(index, 0, int(std::size(presetOrder)) - 1)], today_());
    if (!range) {
        return;
    }
    if (range->first == startDate() && range->second == endDate()) {
        return;
    }
    showRange(range->first, range->second);
    emit rangeChanged(startDate(), endDate());
}
