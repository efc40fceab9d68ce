#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <QStringList>

namespace Ledgerline {

// Modal alerts. Every text is shown as plain text: file names, paths and titles in it are never read as
// markup. Main thread only.
// Shared: the window, the creation use cases and the alerts they post to the main queue hold it.
class LEDGERLINE_EXPORT AlertPanel {
public:
    enum class Style { informational, warning };

    struct Alert {
        QString message;
        QString informativeText;
        // In the order shown; the first is the default.
        QStringList buttons;
        Style style = Style::informational;
        // What the alert is about, shown in its title before the program's name ("Remove Documents -
        // Penmark"); the program's name alone when empty.
        QString title{};
    };

    virtual ~AlertPanel() = default;

    // Shows the alert and waits for the answer: the index of the chosen button, or -1 when the alert was
    // closed without one.
    virtual int runModal(const Alert& alert) = 0;
};

} // namespace Ledgerline
