#pragma once

#include "Analytics/Aggregates/DisplaysAggregates.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QLabel;

namespace Analytics {

// The figures under the chart: days, total, daily average, best and worst day. Main thread only.
class AggregatesViewController : public QWidget {
    Q_OBJECT

public:
    explicit AggregatesViewController(QWidget* parent = nullptr);

    void displayAggregates(const AggregateTexts& texts);

private:
    QLabel* periodLabel_;
    QLabel* totalWordsLabel_;
    QLabel* averageDailyWordsLabel_;
    QLabel* highestPerformanceValueLabel_;
    QLabel* highestPerformanceDateLabel_;
    QLabel* lowestPerformanceValueLabel_;
    QLabel* lowestPerformanceDateLabel_;
    // Each figure's caption.
    QHash<QLabel*, QString> captions_;
};

} // namespace Analytics
