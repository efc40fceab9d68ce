#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/UseCases/NewMonitor.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace Ledgerline {

class SelectFiles;

// Lets the user pick files to monitor and hands each over, with a new file identifier, to a creation use
// case. Main thread only.
// Shared: the additions hold it, and so does the picker's pending answer.
class LEDGERLINE_EXPORT AddMonitor {
public:
    using ExtensionsFactory = std::function<QStringList()>;
    using Creation = std::function<void(const NewMonitor&)>;

    // `supportedFileExtensionsFactory` answers the extensions that can be counted at the moment of asking.
    AddMonitor(ExtensionsFactory supportedFileExtensionsFactory, std::shared_ptr<SelectFiles> filePicker);
    virtual ~AddMonitor();

    const std::shared_ptr<SelectFiles>& filePicker() const { return filePicker_; }

    // Opens the picker and returns at once; once the user confirms, calls `creation` once per picked file,
    // in the picker's order.
    virtual void addMonitorUsing(Creation creation);
    // Makes every NewMonitor first, then hands them over in order.
    static void pickedURLs(const std::vector<Monitoring::LocalURL>& urls, const Creation& creation);

private:
    ExtensionsFactory supportedFileExtensionsFactory_;
    std::shared_ptr<SelectFiles> filePicker_;
};

} // namespace Ledgerline
