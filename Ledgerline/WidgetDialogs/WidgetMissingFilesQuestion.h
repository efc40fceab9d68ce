#pragma once

#include "Ledgerline/UseCases/MissingFilesQuestion.h"

#include <memory>

namespace Ledgerline {

class MissingFilesDialog;

// The missing documents' question as one window of its own (MissingFilesDialog), made on first use and
// only hidden when answered or closed. Main thread only.
class WidgetMissingFilesQuestion : public MissingFilesQuestion {
public:
    WidgetMissingFilesQuestion();
    ~WidgetMissingFilesQuestion() override;

    void ask(const std::vector<Document>& documents, Completion completion) override;
    void add(const std::vector<Document>& documents) override;

    // The window, once made; for tests.
    MissingFilesDialog* dialog() const { return dialog_.get(); }

private:
    // A top-level window: no parent owns it.
    std::unique_ptr<MissingFilesDialog> dialog_;
};

} // namespace Ledgerline
