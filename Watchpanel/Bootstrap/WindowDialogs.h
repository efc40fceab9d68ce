#pragma once

#include <memory>

class FileViewer;

namespace Ledgerline {
class AlertPanel;
class MissingFilesQuestion;
class OpenPanel;
class TitleSheet;
} // namespace Ledgerline

namespace Watchpanel {

// The dialogs through which the module asks the user: the file picker, the group-title sheet, alerts and
// the question about missing documents; and the file manager, which shows a document in its folder.
// The program uses the Qt Widgets ones (widgetDialogs()); tests give their own. Main thread only (the
// dialogs are widgets). Shared: each dialog is held by the use cases that ask through it (the file
// picker, the group-title form, the alerts of an addition, the missing-file handler).
struct WindowDialogs {
    std::shared_ptr<Ledgerline::OpenPanel> openPanel;
    std::shared_ptr<Ledgerline::TitleSheet> titleSheet;
    std::shared_ptr<Ledgerline::AlertPanel> alertPanel;
    std::shared_ptr<Ledgerline::MissingFilesQuestion> missingFilesQuestion;
    std::shared_ptr<FileViewer> fileViewer;

    static WindowDialogs widgetDialogs();
};

} // namespace Watchpanel
