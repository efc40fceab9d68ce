#pragma once

// What screen readers get of a month grid's cells: a cell reads its whole day and the line drawn in it
// ("Thursday, December 17, 2026, 1,234 words"), where Qt's own cells give only the day's number. The
// names of the week's days head the columns. Main thread only.
class QTableView;

namespace DGXCalendarGridAccessibility {

// Installs, once, the accessibility factory that answers the day tables of every DGXCalendarGrid, and
// answers this grid's table by it from now on.
void install(QTableView& days);

} // namespace DGXCalendarGridAccessibility
