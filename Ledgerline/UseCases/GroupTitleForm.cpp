#include "Ledgerline/UseCases/GroupTitleForm.h"

#include <QCoreApplication>

namespace Ledgerline {

GroupTitleForm::GroupTitleForm(std::shared_ptr<TitleSheet> sheet) : sheet_(std::move(sheet)) {}

GroupTitleForm::~GroupTitleForm() = default;

void GroupTitleForm::requestGroupTitle(QObject* window, TitleSheet::Completion completion) {
    sheet_->requestText(
        window,
        {QCoreApplication::translate("GroupTitleForm", "Enter a name for the new group of documents."),
         QCoreApplication::translate("GroupTitleForm", "Add"),
         QCoreApplication::translate("GroupTitleForm", "Cancel")},
        std::move(completion));
}

} // namespace Ledgerline
