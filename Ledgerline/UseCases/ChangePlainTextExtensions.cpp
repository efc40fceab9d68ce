#include "Ledgerline/UseCases/ChangePlainTextExtensions.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/PlainTextExtensions.h"
#include "Ledgerline/UseCases/UsageStatistics.h"
#include "Ledgerline/Util/ServiceLocator.h"

namespace Ledgerline {

using namespace Monitoring;

ChangePlainTextExtensions::ChangePlainTextExtensions(
    std::shared_ptr<const BookmarkConverter> bookmarkConverter)
    : bookmarkConverter_(std::move(bookmarkConverter)) {}

ChangePlainTextExtensions::~ChangePlainTextExtensions() = default;

void ChangePlainTextExtensions::updateSupportedPlainTextFileExtensions(
    const QStringList& extensions, ExtensionsCallback updateWordCountStrategyRegistry,
    ExtensionsCallback requiredExtensionsHandler) {
    const QStringList accepted = PlainTextExtensions::accepted(extensions);
    const QSet<QString> requested(accepted.cbegin(), accepted.cend());
    // Written by the body on the store thread, read by the final block strictly afterwards.
    auto required = std::make_shared<QSet<QString>>();
    unitOfWork()
        ->when([requested, required, converter = bookmarkConverter_,
                update = std::move(updateWordCountStrategyRegistry)](UnitOfWork& unitOfWork) {
            const QSet<QString> active =
                UsageStatistics(std::make_shared<CoreDataFileStore>(unitOfWork), converter)
                    .currentlyActiveFileExtensions();
            *required = active - requested;
            const QSet<QString> registered = requested + *required;
            update(QStringList(registered.cbegin(), registered.cend()));
        })
        .finally([required, handler = std::move(requiredExtensionsHandler)] {
            if (!required->isEmpty() && handler) {
                handler(QStringList(required->cbegin(), required->cend()));
            }
        })
        .execute();
}

} // namespace Ledgerline
