#include "Platform/Daygrid/DGXDisplayCalendar.h"

#include <QVBoxLayout>

DGXDisplayCalendar::DGXDisplayCalendar(DGXProvidesCalendarObjects& objectProvider,
                                       DGXProvidesDetailView& detailViewProvider,
                                       DGXHandlesDaySelection& selectionHandler)
    : detailViewProvider_(detailViewProvider), selectionHandler_(selectionHandler),
      grid_(new DGXCalendarGrid(objectProvider, this)), detailArea_(new QWidget(this)),
      detailLayout_(new QVBoxLayout(detailArea_)) {
    setObjectName(QStringLiteral("displayCalendar"));
    detailArea_->setObjectName(QStringLiteral("detailArea"));
    detailLayout_->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_, 1);
    layout->addWidget(detailArea_);
    if (objectProvider.dateRange().isValid()) {
        grid_->setSelectedDate(objectProvider.dateRange().endDate);
    }
    connect(grid_, &QCalendarWidget::selectionChanged, this, [this] {
        showDetailForSelectedDate();
        selectionHandler_.calendarDidSelectDate(grid_->selectedDate());
    });
}

void DGXDisplayCalendar::displayInView(QWidget* view) {
    if (view->layout() == nullptr) {
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    view->layout()->addWidget(this);
    showDetailForSelectedDate();
}

void DGXDisplayCalendar::reloadCalendarData() {
    const QSignalBlocker blocker(grid_);
    const QDate before = grid_->selectedDate();
    const bool onLastDay = before == grid_->maximumDate();
    grid_->reloadObjects();
    // When the last day was selected, the range's new last day is: the newest day stays in view.
    if (onLastDay) {
        grid_->setSelectedDate(grid_->maximumDate());
    }
    showDetailForSelectedDate();
}

void DGXDisplayCalendar::selectDate(QDate date) {
    grid_->setSelectedDate(date);
}

void DGXDisplayCalendar::showDetailForSelectedDate() {
    const auto object = grid_->objectForDate(grid_->selectedDate());
    QWidget* view = nullptr;
    if (object || detailViewProvider_.allowsEmptyCellSelection()) {
        view = detailViewProvider_.detailViewForObjectValue(object);
    }
    if (detailView_ && detailView_ != view) {
        detailLayout_->removeWidget(detailView_);
        detailView_->hide();
    }
    if (view && view != detailView_) {
        detailLayout_->addWidget(view);
    }
    detailView_ = view;
    if (view) {
        view->show();
        detailArea_->setFixedHeight(detailViewProvider_.heightOfDetailView());
        detailArea_->show();
    } else {
        detailArea_->hide();
    }
}
