#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Group/GroupID.h"

#include <QPointer>
#include <QString>
#include <memory>

namespace Ledgerline {

class GroupTitleForm;

// Creates a group: asks for its title in a sheet on the window and stores a new group with it. The title
// is free text: any text is accepted (the empty one too) and stored as a bound value; a title longer than
// maxTitleLength characters is cut at a character boundary. Main thread only; the store work runs in a
// unit of work.
class LEDGERLINE_EXPORT CreateGroup {
public:
    static constexpr qsizetype maxTitleLength = 1000;

    CreateGroup(UnitOfWorkFactory unitsOfWork, QObject* parentWindow,
                std::shared_ptr<GroupTitleForm> groupTitleForm);
    virtual ~CreateGroup();

    const std::shared_ptr<GroupTitleForm>& groupTitleForm() const { return groupTitleForm_; }

    // Opens the title sheet and returns at once.
    virtual void create();
    // Stores the group in a transaction of its own; a failure is reported with the title.
    static void storeGroup(const UnitOfWorkFactory& unitsOfWork, const Monitoring::GroupID& groupID,
                           const QString& title);
    // The title as it is stored: at most maxTitleLength characters, never a character cut in two.
    static QString storableTitle(const QString& title);

private:
    UnitOfWorkFactory unitsOfWork_;
    QPointer<QObject> parentWindow_;
    std::shared_ptr<GroupTitleForm> groupTitleForm_;
};

} // namespace Ledgerline
