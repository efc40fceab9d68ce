#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace Ledgerline {

// A one-line text question attached to a window. Main thread only.
// Shared: the composition root's dialogs and the group-title form hold it.
class LEDGERLINE_EXPORT TitleSheet {
public:
    struct Request {
        QString message;
        QString acceptButton;
        QString cancelButton;
    };
    // The entered text, unchanged, or none when the user cancelled.
    using Completion = std::function<void(const std::optional<QString>& text)>;

    virtual ~TitleSheet() = default;

    // Opens the sheet, modal for `parentWindow` only (a QWidget; none gives a dialog of its own), and
    // returns at once; `completion` runs once when the sheet ends.
    virtual void requestText(QObject* parentWindow, const Request& request, Completion completion) = 0;
};

} // namespace Ledgerline
