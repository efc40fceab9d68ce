#pragma once

#include "Monitoring/File/FileHandle.h"
#include "Monitoring/File/WordCountStrategyRegistry.h"

#include <memory>

namespace Monitoring {

// Decides whether a file can be monitored (it exists, is no folder and its extension has a strategy) and
// hands out its handle. Never counts.
// Shared: the monitor vendor and the bookmark converter hand out handles from the same dealer.
// Any thread: keeps only the registry, which locks itself.
class MONITORING_EXPORT FileHandleDealer {
public:
    explicit FileHandleDealer(std::shared_ptr<const WordCountStrategyRegistry> strategyRegistry);
    virtual ~FileHandleDealer();

    virtual std::shared_ptr<FileHandle> fileHandle(const FileInfo& fileInfo) const;
    const std::shared_ptr<const WordCountStrategyRegistry>& strategyRegistry() const {
        return strategyRegistry_;
    }

private:
    std::shared_ptr<const WordCountStrategyRegistry> strategyRegistry_;
};

} // namespace Monitoring
