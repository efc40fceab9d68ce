#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QStringList>
#include <functional>

namespace Ledgerline {

// The dialog in which the user picks documents to monitor. Main thread only.
// Shared: the composition root's dialogs and the file picker hold it.
class LEDGERLINE_EXPORT OpenPanel {
public:
    using Confirmation = std::function<void(const QStringList& paths)>;

    virtual ~OpenPanel() = default;

    // Shows the panel on its own (not attached to a window) and returns at once. Only files can be picked,
    // several at once, and only those whose extension is one of `extensions` (compared without regard to
    // case). When the user confirms, `onConfirm` receives the absolute paths in the panel's order; a
    // cancelled panel calls nothing.
    virtual void chooseFiles(const QStringList& extensions, Confirmation onConfirm) = 0;
};

} // namespace Ledgerline
