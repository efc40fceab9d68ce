#include "Ledgerline/UseCases/ChangePlainTextExtensions.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/PlainTextExtensions.h"
#include "Ledgerline/UseCases/UsageStatistics.h"

namespace Ledgerline {

using namespace Monitoring;

ChangePlainTextExtensions::ChangePlainTextExtensions(
    UnitOfWorkFactory unitsOfWork, std::shared_ptr<const BookmarkConverter> bookmarkConverter)
    : unitsOfWork_(std::move(unitsOfWork)), bookmarkConverter_(std::move(bookmarkConverter)) {}

ChangePlainTextExtensions::~ChangePlainTextExtensions() = default;

void ChangePlainTextExtensions::updateSupportedPlainTextFileExtensions(
    const QStringList& extensions, ExtensionsCallback updateWordCountStrategyRegistry,
    ExtensionsCallback requiredExtensionsHandler) {
    const QStringList accepted = PlainTextExtensions::accepted(extensions);
    const QSet<QString> requested(accepted.cbegin(), accepted.cend());
    // Written by the body on the store thread, read by the final block strictly afterwards.
    auto required = std::make_shared<QSet<QString>>();
    unitsOfWork_.unitOfWork()
        ->when([requested, required, converter = bookmarkConverter_,
                update = std::move(updateWordCountStrategyRegistry)](UnitOfWork& unitOfWork) {
            CoreDataFileStore fileStore(unitOfWork);
            const QSet<QString> active =
                UsageStatistics(fileStore, *converter).currentlyActiveFileExtensions();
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
