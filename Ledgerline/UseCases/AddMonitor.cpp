#include "Ledgerline/UseCases/AddMonitor.h"

#include "Ledgerline/UseCases/SelectFiles.h"

namespace Ledgerline {

using namespace Monitoring;

AddMonitor::AddMonitor(ExtensionsFactory supportedFileExtensionsFactory,
                       std::shared_ptr<SelectFiles> filePicker)
    : supportedFileExtensionsFactory_(std::move(supportedFileExtensionsFactory)),
      filePicker_(std::move(filePicker)) {}

AddMonitor::~AddMonitor() = default;

void AddMonitor::addMonitorUsing(Creation creation) {
    filePicker_->selectedFilesWithExtensions(
        supportedFileExtensionsFactory_(),
        [creation = std::move(creation)](const std::vector<LocalURL>& urls) { pickedURLs(urls, creation); });
}

void AddMonitor::pickedURLs(const std::vector<LocalURL>& urls, const Creation& creation) {
    std::vector<NewMonitor> monitors;
    monitors.reserve(urls.size());
    for (const auto& url : urls) {
        monitors.emplace_back(url, FileID());
    }
    for (const auto& monitor : monitors) {
        creation(monitor);
    }
}

} // namespace Ledgerline
