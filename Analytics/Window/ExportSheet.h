#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace Analytics {

// Asks for the file to export to, in a dialog that is modal to the window. Main thread only.
class ExportSheet {
public:
    // Calls the completion only when the user confirms a file.
    static void beginExport(QWidget* window, std::function<void(const QString& path)> completion);
};

} // namespace Analytics
