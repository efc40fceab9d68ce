#include "Ledgerline/UseCases/FileMissingAlert.h"

#include "Ledgerline/UseCases/AlertPanel.h"

#include <QCoreApplication>

namespace Ledgerline {

FileMissingAlert::FileMissingAlert(QString path, std::shared_ptr<AlertPanel> alertPanel)
    : path_(std::move(path)), alertPanel_(std::move(alertPanel)) {}

FileMissingAlert::~FileMissingAlert() = default;

FileMissingAlert::Action FileMissingAlert::showAlert() {
    const int answer = alertPanel_->runModal(
        {QCoreApplication::translate("FileMissingAlert",
                                     "A file you added is now missing, most likely trashed."),
         QCoreApplication::translate("FileMissingAlert", "The file was previously located at: ") + path_,
         {QCoreApplication::translate("FileMissingAlert", "Delete existing data"),
          QCoreApplication::translate("FileMissingAlert", "Put data into archive")},
         AlertPanel::Style::warning});
    return answer == 0 ? Action::deleteData : Action::archive;
}

} // namespace Ledgerline
