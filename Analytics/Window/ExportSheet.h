#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QWidget;

namespace Analytics {

// Asks for the file to export to, in a dialog that is modal to the window. It opens in the Documents
// folder (the home folder when there is none) with a name that carries the range. Main thread only.
class ExportSheet {
public:
    // Calls the completion only when the user confirms a file.
    static void beginExport(QWidget* window, const QString& suggestedName,
                            std::function<void(const QString& path)> completion);
    // "Penmark 2021-03-10 to 2021-03-17.csv"; one date for a single day.
    static QString suggestedFileName(QDate first, QDate last);
    // Documents when it exists, else home.
    static QString startFolder();
};

} // namespace Analytics
