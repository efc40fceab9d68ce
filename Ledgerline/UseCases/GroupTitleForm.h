#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/UseCases/TitleSheet.h"

#include <memory>

namespace Ledgerline {

// Asks for the title of a new group in a sheet on a window: "Add" hands over the text as entered (empty
// included), "Cancel" hands over nothing. Main thread only.
// Shared: the additions and each group creation they make hold it.
class LEDGERLINE_EXPORT GroupTitleForm {
public:
    explicit GroupTitleForm(std::shared_ptr<TitleSheet> sheet);
    virtual ~GroupTitleForm();

    virtual void requestGroupTitle(QObject* window, TitleSheet::Completion completion);

private:
    std::shared_ptr<TitleSheet> sheet_;
};

} // namespace Ledgerline
