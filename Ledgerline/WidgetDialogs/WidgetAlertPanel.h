#pragma once

#include "Ledgerline/UseCases/AlertPanel.h"

namespace Ledgerline {

// Alerts as QMessageBox, modal for the whole application, over the active window. The message and the
// informative text are both plain text. The first button is the default, the last one answers Escape.
// Main thread only.
class WidgetAlertPanel : public AlertPanel {
public:
    int runModal(const Alert& alert) override;
};

} // namespace Ledgerline
