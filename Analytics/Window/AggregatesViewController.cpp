#include "Analytics/Window/AggregatesViewController.h"

#include <QGridLayout>
#include <QLabel>

namespace Analytics {

namespace {
QLabel* valueLabel(const QString& name, QWidget* parent, bool secondary = false) {
    auto* label = new QLabel(secondary ? QString() : QStringLiteral("–"), parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (secondary) {
        label->setForegroundRole(QPalette::PlaceholderText);
    } else {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}
} // namespace

AggregatesViewController::AggregatesViewController(QWidget* parent)
    : QWidget(parent), periodLabel_(valueLabel(QStringLiteral("periodLabel"), this)),
      totalWordsLabel_(valueLabel(QStringLiteral("totalWordsLabel"), this)),
      averageDailyWordsLabel_(valueLabel(QStringLiteral("averageDailyWordsLabel"), this)),
      highestPerformanceValueLabel_(valueLabel(QStringLiteral("highestPerformanceValueLabel"), this)),
      highestPerformanceDateLabel_(valueLabel(QStringLiteral("highestPerformanceDateLabel"), this, true)),
      lowestPerformanceValueLabel_(valueLabel(QStringLiteral("lowestPerformanceValueLabel"), this)),
      lowestPerformanceDateLabel_(valueLabel(QStringLiteral("lowestPerformanceDateLabel"), this, true)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 8, 16, 12);
    grid->setHorizontalSpacing(12);
    int row = 0;
    const auto addRow = [&](const QString& title, QLabel* value, QLabel* date = nullptr) {
        auto* caption = new QLabel(title, this);
        caption->setBuddy(value);
        captions_.insert(value, title);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row, 1);
        if (date) {
            grid->addWidget(date, row, 2);
        }
        ++row;
    };
    addRow(tr("Days"), periodLabel_);
    addRow(tr("Words in total"), totalWordsLabel_);
    addRow(tr("Words per day on average"), averageDailyWordsLabel_);
    addRow(tr("Most words in a day"), highestPerformanceValueLabel_, highestPerformanceDateLabel_);
    addRow(tr("Fewest words in a day"), lowestPerformanceValueLabel_, lowestPerformanceDateLabel_);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(2, 90);
}

void AggregatesViewController::displayAggregates(const AggregateTexts& texts) {
    periodLabel_->setText(texts.period);
    totalWordsLabel_->setText(texts.totalWords);
    averageDailyWordsLabel_->setText(texts.averageDailyWords);
    highestPerformanceValueLabel_->setText(texts.highestPerformanceValue);
    highestPerformanceDateLabel_->setText(texts.highestPerformanceDate);
    lowestPerformanceValueLabel_->setText(texts.lowestPerformanceValue);
    lowestPerformanceDateLabel_->setText(texts.lowestPerformanceDate);
    // A screen reader says each figure with its caption (and its day), not a number alone.
    for (auto it = captions_.cbegin(); it != captions_.cend(); ++it) {
        QString name = tr("%1: %2", "a caption, then its figure").arg(it.value(), it.key()->text());
        if (it.key() == highestPerformanceValueLabel_ && !texts.highestPerformanceDate.isEmpty()) {
            name = tr("%1, %2", "a figure, then its day").arg(name, texts.highestPerformanceDate);
        } else if (it.key() == lowestPerformanceValueLabel_ && !texts.lowestPerformanceDate.isEmpty()) {
            name = tr("%1, %2", "a figure, then its day").arg(name, texts.lowestPerformanceDate);
        }
        it.key()->setAccessibleName(name);
    }
}

} // namespace Analytics
