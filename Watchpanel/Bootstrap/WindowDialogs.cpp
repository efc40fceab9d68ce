#include "Watchpanel/Bootstrap/WindowDialogs.h"

#include "Ledgerline/WidgetDialogs/WidgetAlertPanel.h"
#include "Ledgerline/WidgetDialogs/WidgetMissingFilesQuestion.h"
#include "Ledgerline/WidgetDialogs/WidgetOpenPanel.h"
#include "Ledgerline/WidgetDialogs/WidgetTitleSheet.h"
#include "Platform/Workspace/FileViewer/DesktopFileViewer.h"

namespace Watchpanel {

WindowDialogs WindowDialogs::widgetDialogs() {
    return {std::make_shared<Ledgerline::WidgetOpenPanel>(), std::make_shared<Ledgerline::WidgetTitleSheet>(),
            std::make_shared<Ledgerline::WidgetAlertPanel>(),
            std::make_shared<Ledgerline::WidgetMissingFilesQuestion>(),
            std::make_shared<DesktopFileViewer>()};
}

} // namespace Watchpanel
