#pragma once

#include "Platform/Daygrid/DGXProvidesCalendarObjects.h"

#include <QCalendarWidget>
#include <QHash>
#include <memory>

// A month grid whose cells show the day's number and, below it, the line of the day's object. Objects
// are asked for when a cell is first drawn and kept until reloadObjects(). The grid's accessible
// description says every day of the month shown that has a line, with the line in words, so that a screen
// reader reads the figures drawn in the cells; each cell reads its own day and line too
// (DGXCalendarGridAccessibility). Main thread only.
class DGXCalendarGrid final : public QCalendarWidget {
    Q_OBJECT

public:
    DGXCalendarGrid(DGXProvidesCalendarObjects& objectProvider, QWidget* parent = nullptr);

    // The day's object (asked for once, then kept).
    std::shared_ptr<DGXCalendarObject> objectForDate(QDate date) const;
    // Forgets the kept objects and takes the provider's range again.
    void reloadObjects();
    // The day a cell of the day table shows (row and column of the table's model); invalid for the row
    // of the week's names.
    QDate dateForCell(int row, int column) const;
    // What a screen reader says of a day: the whole date, and the day's line in words when it has one.
    QString accessibleTextForDate(QDate date) const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The names of the weekend days in the palette's text colour: the toolkit's red does not read on
    // every background.
    void applyWeekdayColours();
    void applyRange();
    void describeMonth();

    DGXProvidesCalendarObjects& objectProvider_;
    mutable QHash<QDate, std::shared_ptr<DGXCalendarObject>> objects_;
};
