#include "Penmark/Shell/History/PMKHistoryWindowController.h"

#include "Platform/ScreenFit/ScreenFit.h"
#include "Platform/WindowAccess/WindowAccessibility.h"
#include "Platform/WindowAccess/WindowKeys.h"

#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>

PMKHistoryWindowController::PMKHistoryWindowController(DGXProvidesCalendarObjects& dataSource,
                                                       DGXProvidesDetailView& detailViewProvider,
                                                       DGXHandlesDaySelection& selectionDelegate,
                                                       QWidget* parent)
    : QWidget(parent, Qt::Window), dataSource_(dataSource), detailViewProvider_(detailViewProvider),
      selectionDelegate_(selectionDelegate), contentView_(new QWidget(this)),
      emptyNoticeView_(new QLabel(this)) {
    setObjectName(QStringLiteral("PMKHistoryWindowController"));
    setWindowTitle(tr("History - Penmark"));
    WindowAccessibility::announceAsWindow(*this);
    contentView_->setObjectName(QStringLiteral("contentView"));
    emptyNoticeView_->setObjectName(QStringLiteral("emptyNoticeView"));
    emptyNoticeView_->setText(tr("Nothing recorded yet.\nThe words you type in your watched applications "
                                 "appear here once they have been saved."));
    emptyNoticeView_->setTextFormat(Qt::PlainText);
    emptyNoticeView_->setAlignment(Qt::AlignCenter);
    emptyNoticeView_->setWordWrap(true);
    emptyNoticeView_->setMargin(24);
    // Tiled into a third of the screen, the window scrolls to its calendar and detail.
    QWidget* content = ScreenFit::scrollingContent(*this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(contentView_, 1);
    layout->addWidget(emptyNoticeView_, 1);
    WindowKeys::closeOnKeys(*this, WindowKeys::Escape::closes);
    // Room for a month of two-line cells above the day's detail; the least still fits a 1024x600 screen
    // with a panel and a title bar.
    content->setMinimumSize(480, 440);
    resize(620, 640);
}

void PMKHistoryWindowController::loadWindow() {
    if (calendar_) {
        return;
    }
    calendar_ = DGXDisplayCalendar::displayCalendarWithObjectProvider(dataSource_, detailViewProvider_,
                                                                      selectionDelegate_);
    calendar_->displayInView(contentView_);
    hideEmptyNoticeView();
}

void PMKHistoryWindowController::showWindow() {
    ScreenFit::fitIntoAvailableArea(*this);
    show();
    raise();
    activateWindow();
    if (calendar_ && contentView_->isVisible()) {
        calendar_->grid()->setFocus();
    }
}

void PMKHistoryWindowController::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void PMKHistoryWindowController::showEmptyNoticeView() {
    contentView_->hide();
    emptyNoticeView_->show();
}

void PMKHistoryWindowController::hideEmptyNoticeView() {
    emptyNoticeView_->hide();
    contentView_->show();
}

void PMKHistoryWindowController::reloadCalendarData() {
    if (calendar_) {
        calendar_->reloadCalendarData();
    }
}
