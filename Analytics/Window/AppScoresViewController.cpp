#include "Analytics/Window/AppScoresViewController.h"

#include "Analytics/AppScores/ChartAxes.h"
#include "Platform/Appearance/VisibleMarks.h"
#include "Platform/LocaleDates/LocaleDates.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLineSeries>
#include <QLocale>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Analytics {

using Datum = AppScoresViewModel::Datum;

AppScoresViewController::AppScoresViewController(QWidget* parent)
    : QWidget(parent), hostingView_(new QChartView(this)) {
    hostingView_->setObjectName(QStringLiteral("scoresChart"));
    hostingView_->setRenderHint(QPainter::Antialiasing);
    hostingView_->setBackgroundRole(QPalette::Base);
    hostingView_->setAccessibleName(tr("Words per day"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hostingView_);
    appearanceTimer_.setSingleShot(true);
    appearanceTimer_.setInterval(200);
    connect(&appearanceTimer_, &QTimer::timeout, this, &AppScoresViewController::updateGraphAppearance);
}

QChart* AppScoresViewController::makeChart(const AppScoresViewModel& viewModel) const {
    const QPalette& colours = palette();
    const QColor secondary = colours.color(QPalette::PlaceholderText);
    QColor grid = secondary;
    grid.setAlphaF(0.25f);
    // The line and its dots in the desktop's accent, mended where it would not stand out from the chart.
    const QColor accent =
        VisibleMarks::against(colours.color(QPalette::Highlight), colours.color(QPalette::Base));

    auto* chart = new QChart();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->legend()->hide();
    chart->setMargins(QMargins(8, 12, 24, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    // Axis figures group their digits as the user's locale does.
    chart->setLocalizeNumbers(true);

    std::vector<QDate> days;
    std::vector<std::int64_t> words;
    days.reserve(viewModel.data.size());
    words.reserve(viewModel.data.size());
    for (const Datum& datum : viewModel.data) {
        days.push_back(datum.day.date().value_or(QDate()));
        words.push_back(datum.value);
    }
    const int plotWidth = std::max(1, hostingView_->width() - 96);
    // A point a day while days can be told apart; over longer ranges a point a week or a month, at the
    // middle of its days, holding their words.
    const ChartAxes::Period period = ChartAxes::periodFor(days, plotWidth);
    const std::vector<ChartAxes::Bucket> buckets = ChartAxes::buckets(days, words, period);

    auto* series = new QLineSeries(chart);
    series->setName(QStringLiteral("AppScores"));
    // A dot per point while they can be told apart; beyond a few dozen the dots would merge into one blob.
    series->setPointsVisible(buckets.size() <= ChartAxes::mostDaysWithDots);
    series->setMarkerSize(7);
    series->setPen(QPen(accent, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    series->setColor(accent);
    std::int64_t maximum = 0;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(buckets.size()));
    for (const ChartAxes::Bucket& bucket : buckets) {
        points.append(QPointF(static_cast<double>(bucket.first + bucket.last) / 2.0,
                              static_cast<double>(bucket.words)));
        maximum = std::max(maximum, bucket.words);
    }
    series->replace(points);
    chart->addSeries(series);
    // Pointing at a dot tells its days and words.
    connect(series, &QLineSeries::hovered, this,
            [this, days, buckets, period](const QPointF& point, bool state) {
                const auto nearest =
                    std::min_element(buckets.begin(), buckets.end(), [&](const auto& a, const auto& b) {
                        return std::abs((a.first + a.last) / 2.0 - point.x()) <
                               std::abs((b.first + b.last) / 2.0 - point.x());
                    });
                if (!state || nearest == buckets.end()) {
                    QToolTip::hideText();
                    return;
                }
                const QDate first = days[nearest->first];
                const QDate last = days[nearest->last];
                QString when;
                switch (period) {
                case ChartAxes::Period::day:
                    when = LocaleDates::format(first, LocaleDates::Form::weekdayDayMonthYear);
                    break;
                case ChartAxes::Period::week:
                    when = tr("%1 to %2", "the first and the last day of a week")
                               .arg(LocaleDates::format(first, LocaleDates::Form::dayMonthAndYear),
                                    LocaleDates::format(last, LocaleDates::Form::dayMonthAndYear));
                    break;
                case ChartAxes::Period::month:
                    when = QLocale().toString(first, QStringLiteral("MMMM yyyy"));
                    break;
                }
                const int count = static_cast<int>(
                    std::clamp<std::int64_t>(nearest->words, 0, std::numeric_limits<int>::max()));
                const QString text = tr("%1: %Ln word(s)", "a day, then its words", count).arg(when);
                QToolTip::showText(QCursor::pos(), text, hostingView_);
            });
    hostingView_->setAccessibleName(period == ChartAxes::Period::day    ? tr("Words per day")
                                    : period == ChartAxes::Period::week ? tr("Words per week")
                                                                        : tr("Words per month"));

    const QPen axisPen(secondary, 1.0);
    const QLocale locale;
    auto* xAxis = new QCategoryAxis(chart);
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A little room beyond the first and last day and the bottom and top value, so that no dot is cut
    // in half by the edge of the plot.
    const auto xRange = ChartAxes::xRange(viewModel.data.size());
    const double xPadding = viewModel.data.size() > 1 ? 0.5 : 0.0;
    xAxis->setRange(xRange.location - xPadding, xRange.location + xRange.length + xPadding);
    xAxis->setStartValue(xRange.location - xPadding);
    QFont labelFont = font();
    labelFont.setPointSizeF(labelFont.pointSizeF() * 0.9);
    xAxis->setLabelsFont(labelFont);
    // As many labels as stand side by side whole in the plot's width: the widest day with its month, with
    // a gap (a label with its year comes only where the year changes).
    const QFontMetrics metrics(labelFont);
    const int widestLabel = metrics.horizontalAdvance(LocaleDates::format(
                                QDate(2028, 9, 28), LocaleDates::Form::dayAndMonth, locale)) +
                            metrics.averageCharWidth() * 3;
    // The labels as they come may be wider (a label with its year, a long month): fewer are taken until
    // the nearest two leave room for the widest of them.
    std::vector<std::size_t> labelled;
    QStringList labels;
    for (int most = std::max(2, plotWidth / widestLabel);; --most) {
        labelled = ChartAxes::labelledIndices(days, static_cast<std::size_t>(most));
        std::vector<QDate> labelledDays;
        for (std::size_t index : labelled) {
            labelledDays.push_back(days[index]);
        }
        labels = ChartAxes::dayLabels(labelledDays, locale);
        int widest = 0;
        for (const QString& label : labels) {
            widest = std::max(widest, metrics.horizontalAdvance(label));
        }
        const double dayWidth =
            static_cast<double>(plotWidth) / static_cast<double>(std::max<std::size_t>(1, days.size()));
        double nearest = plotWidth;
        for (std::size_t i = 1; i < labelled.size(); ++i) {
            nearest = std::min(nearest, static_cast<double>(labelled[i] - labelled[i - 1]) * dayWidth);
        }
        if (most <= 2 || nearest >= widest + metrics.averageCharWidth() * 3) {
            break;
        }
    }
    for (std::size_t i = 0; i < labelled.size(); ++i) {
        // A category axis needs distinct labels: the same text twice (the day alone in two months) is told
        // apart by invisible trailing spaces.
        QString label = labels.at(static_cast<qsizetype>(i));
        while (xAxis->categoriesLabels().contains(label)) {
            label += QLatin1Char(' ');
        }
        xAxis->append(label, static_cast<double>(labelled[i]));
    }
    xAxis->setLinePen(axisPen);
    xAxis->setLabelsColor(secondary);
    xAxis->setGridLineColor(grid);
    xAxis->setGridLineVisible(false);
    xAxis->setMinorGridLineVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    series->attachAxis(xAxis);

    auto* yAxis = new QValueAxis(chart);
    const std::int64_t top = ChartAxes::yTop(maximum);
    const double yPadding = static_cast<double>(top) * 0.03;
    yAxis->setRange(-yPadding, static_cast<double>(top) + yPadding);
    yAxis->setTickType(QValueAxis::TicksDynamic);
    yAxis->setTickAnchor(0);
    yAxis->setTickInterval(static_cast<double>(ChartAxes::yTickInterval(top)));
    yAxis->setMinorTickCount(0);
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    yAxis->setLinePen(axisPen);
    yAxis->setLabelsColor(secondary);
    yAxis->setLabelsFont(labelFont);
    yAxis->setGridLineColor(grid);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(yAxis);
    return chart;
}

void AppScoresViewController::displayAppScores(const AppScoresViewModel& viewModel) {
    QChart* previous = hostingView_->chart();
    hostingView_->setChart(makeChart(viewModel));
    delete previous;
    // The figures as text, for those who cannot see the line: each day with its words.
    QStringList figures;
    const QLocale locale;
    for (const auto& datum : viewModel.data) {
        figures << tr("%1: %2", "a day, then its words")
                       .arg(LocaleDates::format(datum.day.date().value_or(QDate()),
                                                LocaleDates::Form::dayMonthAndYear, locale),
                            locale.toString(static_cast<qlonglong>(datum.value)));
    }
    hostingView_->setAccessibleDescription(figures.isEmpty() ? tr("No words")
                                                             : figures.join(QStringLiteral("; ")));
    cachedViewModel_ = viewModel;
}

void AppScoresViewController::updateGraphAppearance() {
    if (cachedViewModel_) {
        displayAppScores(*cachedViewModel_);
    }
}

void AppScoresViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The labels that fit depend on the width: built again once the resizing settles.
    appearanceTimer_.start();
}

void AppScoresViewController::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ThemeChange) {
        appearanceTimer_.start();
    }
    QWidget::changeEvent(event);
}

} // namespace Analytics
