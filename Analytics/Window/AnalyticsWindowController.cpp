#include "Analytics/Window/AnalyticsWindowController.h"

#include "Analytics/Window/AggregatesViewController.h"
#include "Analytics/Window/AppScoresViewController.h"
#include "Analytics/Window/AppTableViewController.h"
#include "Analytics/Window/DateRangeViewController.h"
#include "Analytics/Window/HiddenDividerSplitter.h"
#include "Platform/ScreenFit/ScreenFit.h"
#include "Platform/WindowAccess/WindowAccessibility.h"
#include "Platform/WindowAccess/WindowKeys.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace Analytics {

AnalyticsWindowController::AnalyticsWindowController(MBXCalendar calendar, std::function<QDateTime()> now,
                                                     QWidget* parent)
    : QWidget(parent, Qt::Window),
      dateRangeViewController_(new DateRangeViewController(std::move(calendar), std::move(now), this)),
      appScoresViewController_(new AppScoresViewController(this)),
      appTableViewController_(new AppTableViewController(this)),
      aggregatesViewController_(new AggregatesViewController(this)) {
    setObjectName(QStringLiteral("AnalyticsWindow"));
    setWindowTitle(tr("Statistics - Penmark"));
    WindowAccessibility::announceAsWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* graphSplitter = new HiddenDividerSplitter(Qt::Vertical, this);
    graphSplitter->addWidget(appScoresViewController_);
    graphSplitter->addWidget(aggregatesViewController_);
    graphSplitter->setStretchFactor(0, 1);
    graphSplitter->setStretchFactor(1, 0);

    auto* splitter = new HiddenDividerSplitter(Qt::Horizontal, this);
    splitter->addWidget(appTableViewController_);
    splitter->addWidget(graphSplitter);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 620});

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // Tiled into a third of the screen, the window scrolls to its range, list and chart.
    QWidget* content = ScreenFit::scrollingContent(*this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dateRangeViewController_);
    layout->addWidget(line);
    layout->addWidget(splitter, 1);

    appTableViewController_->setMinimumWidth(200);
    resize(900, 560);
    content->setMinimumSize(640, 420);

    WindowKeys::closeOnKeys(*this, WindowKeys::Escape::closes);
}

void AnalyticsWindowController::showWindow() {
    ScreenFit::fitIntoAvailableArea(*this);
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void AnalyticsWindowController::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void AnalyticsWindowController::displayDateRange(const QDateTime& startDate, const QDateTime& endDate) {
    dateRangeViewController_->displayDateRange(startDate, endDate);
}
void AnalyticsWindowController::setDidChangeDateRange(DidChangeDateRange handler) {
    dateRangeViewController_->setDidChangeDateRange(std::move(handler));
}
void AnalyticsWindowController::displayAppViewModels(const std::vector<AppViewModel>& appViewModels) {
    appTableViewController_->displayAppViewModels(appViewModels);
}
void AnalyticsWindowController::setDidChangeAppEnablement(DidChangeAppEnablement handler) {
    appTableViewController_->setDidChangeAppEnablement(std::move(handler));
}
void AnalyticsWindowController::displayAppScores(const AppScoresViewModel& viewModel) {
    appScoresViewController_->displayAppScores(viewModel);
}
void AnalyticsWindowController::displayAggregates(const AggregateTexts& texts) {
    aggregatesViewController_->displayAggregates(texts);
}
void AnalyticsWindowController::setDidSelectExportURL(DidSelectExportURL handler) {
    dateRangeViewController_->setDidSelectExportURL(std::move(handler));
}
void AnalyticsWindowController::setExportAvailable(bool available) {
    dateRangeViewController_->setExportAvailable(available);
}

void AnalyticsWindowController::setFiguresBeingRead(bool reading) {
    if (reading == figuresBeingRead_) {
        return;
    }
    figuresBeingRead_ = reading;
    dateRangeViewController_->setReading(reading);
    // Disabled, they are drawn dimmed and read out as unavailable; the dates stay in reach.
    for (QWidget* figures : std::initializer_list<QWidget*>{appTableViewController_, appScoresViewController_,
                                                            aggregatesViewController_}) {
        figures->setEnabled(!reading);
    }
}

void AnalyticsWindowController::displayExportFailure(const QString& path, const QString& reason) {
    auto* alert = new QMessageBox(QMessageBox::Warning, tr("Export - Penmark"),
                                  tr("The file could not be written."), QMessageBox::Ok, this);
    alert->setObjectName(QStringLiteral("exportFailureAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setTextFormat(Qt::PlainText);
    alert->setInformativeText(
        tr("%1\n\n%2\n\nAny earlier file of that name was left as it was.").arg(path, reason));
    // The path and the system's reason are shown as they are, never read as markup.
    if (auto* informative = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setTextFormat(Qt::PlainText);
    }
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

void AnalyticsWindowController::displayExportedFile(const QString& path) {
    auto* note = new QMessageBox(QMessageBox::Information, tr("Export - Penmark"),
                                 tr("The words were exported to:"), QMessageBox::Ok, this);
    note->setObjectName(QStringLiteral("exportedFileNote"));
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setTextFormat(Qt::PlainText);
    note->setInformativeText(path);
    if (auto* informative = note->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        informative->setTextFormat(Qt::PlainText);
        informative->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    note->setWindowModality(Qt::WindowModal);
    note->open();
}

} // namespace Analytics
