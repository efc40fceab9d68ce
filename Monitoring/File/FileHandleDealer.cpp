#include "FileHandleDealer.h"

namespace Monitoring {

FileHandleDealer::FileHandleDealer(std::shared_ptr<const WordCountStrategyRegistry> strategyRegistry)
    : strategyRegistry_(std::move(strategyRegistry)) {}

FileHandleDealer::~FileHandleDealer() = default;

std::shared_ptr<FileHandle> FileHandleDealer::fileHandle(const FileInfo& fileInfo) const {
    const auto existence = fileExistsAtURL(fileInfo.fileURL());
    if (!existence.exists || existence.isDirectory) {
        return nullptr;
    }
    auto strategy = strategyRegistry_->wordCountStrategyForURL(fileInfo.fileURL());
    if (!strategy) {
        return nullptr;
    }
    return std::make_shared<FileHandle>(fileInfo, std::move(*strategy));
}

} // namespace Monitoring
