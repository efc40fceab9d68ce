#pragma once

#include "Analytics/State/ModuleState.h"

#include <QLocale>
#include <vector>

namespace Analytics {

// Orders the table's applications by name as people read them: case ignored, numbers by value
// ("app", "App 2", "App 10"), in the order of the given locale. Main thread only.
class AppCountSorter {
public:
    explicit AppCountSorter(QLocale locale) : locale_(locale) {}

    AppSorting sorting() const { return AppSorting::byName; }
    // Equal names keep their applications in identifier order.
    std::vector<AppCount> sort(std::vector<AppCount> counts) const;

private:
    QLocale locale_;
};

} // namespace Analytics
