#pragma once

#include "Ledgerline/UseCases/MissingFilesQuestion.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace Ledgerline {

// The window of the missing documents' question: a scrolling list of the documents (title and full path,
// plain text) with a tick box each, "Keep as Archive", "Delete Data" and "Ask Me Later". It shows
// without activating and without a default button, so keys typed in another application never reach
// it; it blocks no other window. Only the two answer buttons answer; "Ask Me Later", Escape and closing
// the window give no answer. Main thread only.
class MissingFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit MissingFilesDialog(QWidget* parent = nullptr);
    ~MissingFilesDialog() override;

    // Replaces the list with the documents, all ticked, and shows the window without activating it.
    void present(const std::vector<MissingFilesQuestion::Document>& documents,
                 MissingFilesQuestion::Completion completion);
    // Appends the documents, ticked.
    void append(const std::vector<MissingFilesQuestion::Document>& documents);

    QListWidget* list() const { return list_; }
    QPushButton* deleteButton() const { return deleteButton_; }

    void reject() override;

private:
    void finish(std::optional<MissingFilesQuestion::Answer> answer);
    void updateTexts();
    std::vector<Monitoring::FileID> tickedFiles() const;

    QLabel* headline_;
    QListWidget* list_;
    QPushButton* keepButton_;
    QPushButton* deleteButton_;
    QPushButton* laterButton_;
    std::vector<Monitoring::FileID> fileIDs_;
    MissingFilesQuestion::Completion completion_;
};

} // namespace Ledgerline
