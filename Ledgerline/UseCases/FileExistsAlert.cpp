#include "Ledgerline/UseCases/FileExistsAlert.h"

#include "Ledgerline/UseCases/AlertPanel.h"

#include <QCoreApplication>

namespace Ledgerline {

FileExistsAlert::FileExistsAlert(QString name, std::shared_ptr<AlertPanel> alertPanel)
    : name_(std::move(name)), alertPanel_(std::move(alertPanel)) {}

FileExistsAlert::~FileExistsAlert() = default;

void FileExistsAlert::showAlert() {
    (void)alertPanel_->runModal(
        {QCoreApplication::translate("FileExistsAlert", "The file already is being monitored."),
         QCoreApplication::translate("FileExistsAlert", "File name: ") + name_,
         {QCoreApplication::translate("FileExistsAlert", "Continue")}});
}

} // namespace Ledgerline
