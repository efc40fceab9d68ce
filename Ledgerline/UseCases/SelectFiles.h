#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/URL/LocalURL.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace Ledgerline {

class OpenPanel;

// The file picker: many files, no folders, only the given extensions. Main thread only.
// Shared: the file-adding use case and the composition root hold it.
class LEDGERLINE_EXPORT SelectFiles {
public:
    using Completion = std::function<void(const std::vector<Monitoring::LocalURL>&)>;

    explicit SelectFiles(std::shared_ptr<OpenPanel> openPanel);
    virtual ~SelectFiles();

    // Shows the picker and returns at once. When the user confirms, the completion receives the picked
    // files in the picker's order (a file that vanished meanwhile is left out); a cancel calls nothing.
    virtual void selectedFilesWithExtensions(const QStringList& extensions, Completion completion);

private:
    std::shared_ptr<OpenPanel> openPanel_;
};

} // namespace Ledgerline
