#include "Ledgerline/UseCases/CreateGroup.h"

#include "Ledgerline/CoreData/CoreDataGroupRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/GroupTitleForm.h"
#include "Monitoring/Services/GroupProvisioning.h"

#include <QTextBoundaryFinder>

namespace Ledgerline {

using namespace Monitoring;

CreateGroup::CreateGroup(UnitOfWorkFactory unitsOfWork, QObject* parentWindow,
                         std::shared_ptr<GroupTitleForm> groupTitleForm)
    : unitsOfWork_(std::move(unitsOfWork)), parentWindow_(parentWindow),
      groupTitleForm_(std::move(groupTitleForm)) {}

CreateGroup::~CreateGroup() = default;

void CreateGroup::create() {
    // The sheet may answer after this use case is gone.
    groupTitleForm_->requestGroupTitle(parentWindow_.data(),
                                       [units = unitsOfWork_](const std::optional<QString>& title) {
                                           if (title) {
                                               storeGroup(units, GroupID(), *title);
                                           }
                                       });
}

void CreateGroup::storeGroup(const UnitOfWorkFactory& unitsOfWork, const GroupID& groupID,
                             const QString& title) {
    DomainEventQueue queue;
    const QString stored = storableTitle(title);
    unitsOfWork.unitOfWork()
        ->when([groupID, stored, queue](UnitOfWork& unitOfWork) mutable {
            CoreDataGroupRepository groups(unitOfWork);
            GroupProvisioning(groups).createGroup(groupID, stored, queue);
        })
        .onError(unitsOfWork.reportingErrors(
            QStringLiteral("Could not store group \"") + stored + QStringLiteral("\""),
            QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__), __LINE__))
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
