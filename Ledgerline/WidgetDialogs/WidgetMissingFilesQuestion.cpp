#include "Ledgerline/WidgetDialogs/WidgetMissingFilesQuestion.h"

#include "Ledgerline/WidgetDialogs/MissingFilesDialog.h"

namespace Ledgerline {

WidgetMissingFilesQuestion::WidgetMissingFilesQuestion() = default;
WidgetMissingFilesQuestion::~WidgetMissingFilesQuestion() = default;

void WidgetMissingFilesQuestion::ask(const std::vector<Document>& documents, Completion completion) {
    if (!dialog_) {
        dialog_ = std::make_unique<MissingFilesDialog>();
        // Closing it leaves the program running in the tray.
        dialog_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    dialog_->present(documents, std::move(completion));
}

void WidgetMissingFilesQuestion::add(const std::vector<Document>& documents) {
    if (dialog_) {
        dialog_->append(documents);
    }
}

} // namespace Ledgerline
