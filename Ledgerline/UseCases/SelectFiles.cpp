#include "Ledgerline/UseCases/SelectFiles.h"

#include "Ledgerline/UseCases/OpenPanel.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

SelectFiles::SelectFiles(std::shared_ptr<OpenPanel> openPanel) : openPanel_(std::move(openPanel)) {}

SelectFiles::~SelectFiles() = default;

void SelectFiles::selectedFilesWithExtensions(const QStringList& extensions, Completion completion) {
    openPanel_->chooseFiles(extensions, [completion = std::move(completion)](const QStringList& paths) {
        std::vector<LocalURL> urls;
        urls.reserve(paths.size());
        for (const auto& path : paths) {
            if (auto url = LocalURL::fromPath(path)) {
                urls.push_back(std::move(*url));
            } else {
                spdlog::warn("A picked file was gone before it could be added");
            }
        }
        completion(urls);
    });
}

} // namespace Ledgerline
