#include "Ledgerline/UseCases/CreateGroup.h"

#include "Ledgerline/CoreData/CoreDataGroupRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/GroupTitleForm.h"
#include "Ledgerline/Util/ReportUnitOfWorkError.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Services/GroupProvisioning.h"

#include <QTextBoundaryFinder>

namespace Ledgerline {

using namespace Monitoring;

CreateGroup::CreateGroup(QObject* parentWindow, std::shared_ptr<GroupTitleForm> groupTitleForm)
    : parentWindow_(parentWindow), groupTitleForm_(std::move(groupTitleForm)) {}

CreateGroup::~CreateGroup() = default;

void CreateGroup::create() {
    groupTitleForm_->requestGroupTitle(parentWindow_.data(), [](const std::optional<QString>& title) {
        if (title) {
            storeGroup(GroupID(), *title);
        }
    });
}

void CreateGroup::storeGroup(const GroupID& groupID, const QString& title) {
    DomainEventQueue queue;
    const QString stored = storableTitle(title);
    unitOfWork()
        ->when([groupID, stored, queue](UnitOfWork& unitOfWork) mutable {
            GroupProvisioning(std::make_shared<CoreDataGroupRepository>(unitOfWork))
                .createGroup(groupID, stored, queue);
        })
        .onError(
            reportUnitOfWorkError(QStringLiteral("Could not store group \"") + stored + QStringLiteral("\""),
                                  QStringLiteral("storeGroup(_:title:)"), QStringLiteral(__FILE__), __LINE__))
        .finallyPublishing(queue)
        .execute();
}

QString CreateGroup::storableTitle(const QString& title) {
    if (title.size() <= maxTitleLength) {
        return title;
    }
    // The last grapheme boundary at or before the limit: no surrogate pair or combined character is split.
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, title);
    boundaries.setPosition(maxTitleLength);
    const qsizetype cut = boundaries.isAtBoundary() ? maxTitleLength : boundaries.toPreviousBoundary();
    return title.left(cut < 0 ? 0 : cut);
}

} // namespace Ledgerline
