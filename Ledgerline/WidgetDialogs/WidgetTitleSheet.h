#pragma once

#include "Ledgerline/UseCases/TitleSheet.h"

namespace Ledgerline {

// The title question as a QInputDialog, modal for its window only, with a one-line field at least 200
// pixels wide. Main thread only.
class WidgetTitleSheet : public TitleSheet {
public:
    void requestText(QObject* parentWindow, const Request& request, Completion completion) override;
};

} // namespace Ledgerline
