#include "Penmark/Shell/Charts/PMKHourChartViewController.h"

#include "Penmark/Shell/Charts/PMKPieChartView.h"
#include "Penmark/Shell/DayData/PMKLabelFormatter.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTime>
#include <QVBoxLayout>

PMKHourChartViewController::PMKHourChartViewController(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput),
      hourLabel_(new QLabel(this)), totalLabel_(new QLabel(this)),
      noDataLabel_(new QLabel(tr("No words in this hour"), this)), chartArea_(new PMKPieChartView(this)),
      legend_(new QWidget(this)), stack_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("PMKHourChartViewController"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    hourLabel_->setObjectName(QStringLiteral("hourLabel"));
    totalLabel_->setObjectName(QStringLiteral("totalLabel"));
    noDataLabel_->setObjectName(QStringLiteral("noDataLabel"));
    noDataLabel_->setAlignment(Qt::AlignCenter);
    noDataLabel_->setForegroundRole(QPalette::PlaceholderText);
    QFont bold = hourLabel_->font();
    bold.setBold(true);
    hourLabel_->setFont(bold);
    totalLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stack_->addWidget(chartArea_);
    stack_->addWidget(noDataLabel_);

    auto* header = new QHBoxLayout;
    header->addWidget(hourLabel_);
    header->addStretch(1);
    header->addWidget(totalLabel_);
    legend_->setObjectName(QStringLiteral("hourLegend"));
    new QGridLayout(legend_);
    legend_->layout()->setContentsMargins(0, 4, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 10);
    layout->addLayout(header);
    layout->addWidget(stack_, 1);
    layout->addWidget(legend_);
    setFixedWidth(240);
    resize(240, 236);
}

void PMKHourChartViewController::showPopoverWithData(const PMKDayCountData& data, quint64 hour,
                                                     const QRect& rect, QWidget* view) {
    displayAppCounts(data, hour);
    if (view == nullptr) {
        return;
    }
    const QPoint bottomCentre = view->mapToGlobal(QPoint(rect.center().x(), rect.bottom() + 1));
    const QPoint topCentre = view->mapToGlobal(QPoint(rect.center().x(), rect.top()));
    QScreen* screen = view->screen() != nullptr ? view->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(0, 0), size());
    QPoint origin(bottomCentre.x() - width() / 2, bottomCentre.y() + 4);
    if (origin.y() + height() > area.bottom() && topCentre.y() - height() - 4 >= area.top()) {
        origin.setY(topCentre.y() - height() - 4);
    }
    origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() - width() + 1)));
    origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() - height() + 1)));
    move(origin);
    show();
    raise();
}

void PMKHourChartViewController::closePopover() {
    hide();
}

void PMKHourChartViewController::displayAppCounts(const PMKDayCountData& data, quint64 hour) {
    plotData_ = PMKGenerateDataFromAppCounts().execute(data.appCountsAtHourOfDay(hour));
    displayPieChart();
    displayHourOfDay(hour);
    displayTotal(data.totalAtHourOfDay(hour));
}

void PMKHourChartViewController::displayPieChart() {
    chartArea_->setData(plotData_);
    displayLegend();
    stack_->setCurrentWidget(hasNoData() ? static_cast<QWidget*>(noDataLabel_) : chartArea_);
    noDataLabel_->setVisible(hasNoData());
    chartArea_->setVisible(!hasNoData());
}

void PMKHourChartViewController::displayLegend() {
    auto* grid = static_cast<QGridLayout*>(legend_->layout());
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const int swatchSize = fontMetrics().height() * 2 / 3;
    for (std::size_t i = 0; i < plotData_.size(); ++i) {
        const auto row = static_cast<int>(i);
        QPixmap swatch(swatchSize, swatchSize);
        swatch.fill(chartArea_->sliceColour(i));
        auto* colour = new QLabel(legend_);
        colour->setPixmap(swatch);
        auto* name = new QLabel(legend_);
        name->setObjectName(QStringLiteral("legendName"));
        name->setTextFormat(Qt::PlainText);
        name->setText(name->fontMetrics().elidedText(plotData_[i]->name(), Qt::ElideRight, 130));
        auto* words =
            new QLabel(PMKLabelFormatter::labelFormatter().pluralizeWordsFor(plotData_[i]->count()), legend_);
        words->setObjectName(QStringLiteral("legendWords"));
        words->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(colour, row, 0);
        grid->addWidget(name, row, 1);
        grid->addWidget(words, row, 2);
    }
    grid->setColumnStretch(1, 1);
    legend_->setVisible(!hasNoData());
    // The popup grows with its legend.
    resize(width(), sizeHint().height());
}

QStringList PMKHourChartViewController::legendTexts() const {
    QStringList texts;
    const auto* grid = static_cast<const QGridLayout*>(legend_->layout());
    for (int row = 0; row < grid->rowCount(); ++row) {
        const auto* name = grid->itemAtPosition(row, 1);
        const auto* words = grid->itemAtPosition(row, 2);
        if (name != nullptr && words != nullptr) {
            texts << static_cast<QLabel*>(name->widget())->text() + QLatin1Char('\t') +
                         static_cast<QLabel*>(words->widget())->text();
        }
    }
    return texts;
}

void PMKHourChartViewController::displayHourOfDay(quint64 hour) {
    hourLabel_->setText(hourRange(static_cast<int>(hour % 24), QLocale()));
}

void PMKHourChartViewController::displayTotal(quint64 total) {
    totalLabel_->setText(QLocale().toString(total));
}

QString PMKHourChartViewController::timeOfDay(quint64 hour) {
    // The locale's short time without seconds, which some locales' short format still carries.
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[.:]?s+")));
    return locale.toString(QTime(static_cast<int>(hour % 24), 0), format.trimmed());
}

QString PMKHourChartViewController::hourRange(int hour, const QLocale& locale) {
    // Without seconds, which some locales' short form has ("HH:mm:ss" in the C locale).
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[^A-Za-z]*s+")));
    return tr("%1–%2", "an hour of the day, from its start to its end")
        .arg(locale.toString(QTime(hour, 0), format), locale.toString(QTime((hour + 1) % 24, 0), format));
}

void PMKHourChartViewController::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // A frame sets the popup off from the digest under it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
