#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace Monitoring {
class BookmarkConverter;
}

namespace Ledgerline {

// Changes which extensions count as plain text without taking a strategy away from a monitored file: the
// extensions the monitored files use stay registered, and the caller hears which of them were kept
// although they were not asked for.
//
// Each change is one unit of work. Units of work run one after the other on the store thread, so changes
// requested one after another reach the registry in that order and the last request wins.
// Shared: the composition root and the preferences that change the extensions hold it.
class LEDGERLINE_EXPORT ChangePlainTextExtensions {
public:
    using ExtensionsCallback = std::function<void(const QStringList&)>;

    ChangePlainTextExtensions(UnitOfWorkFactory unitsOfWork,
                              std::shared_ptr<const Monitoring::BookmarkConverter> bookmarkConverter);
    virtual ~ChangePlainTextExtensions();

    // Called on the main thread; returns at once. The requested extensions are lower-cased and checked
    // (PlainTextExtensions::accepted). On the store thread, `updateWordCountStrategyRegistry` is then
    // called exactly once with the requested extensions together with those in use (in no fixed order);
    // after the transaction, on the main thread, `requiredExtensionsHandler` receives the extensions in use
    // that were not requested, only when there is at least one.
    virtual void updateSupportedPlainTextFileExtensions(const QStringList& extensions,
                                                        ExtensionsCallback updateWordCountStrategyRegistry,
                                                        ExtensionsCallback requiredExtensionsHandler);

private:
    UnitOfWorkFactory unitsOfWork_;
    // Shared with the units of work, whose bodies may still run on the store thread after this is gone.
    std::shared_ptr<const Monitoring::BookmarkConverter> bookmarkConverter_;
};

} // namespace Ledgerline
