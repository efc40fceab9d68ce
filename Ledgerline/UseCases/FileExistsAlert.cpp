#include "Ledgerline/UseCases/FileExistsAlert.h"

#include "Ledgerline/UseCases/AlertPanel.h"

#include <QCoreApplication>

namespace Ledgerline {

FileExistsAlert::FileExistsAlert(QString name, std::shared_ptr<AlertPanel> alertPanel, QString monitoredPath,
                                 OtherPath otherPath)
    : name_(std::move(name)), monitoredPath_(std::move(monitoredPath)), otherPath_(otherPath),
      alertPanel_(std::move(alertPanel)) {}

FileExistsAlert::~FileExistsAlert() = default;

void FileExistsAlert::showAlert() {
    QString details = QCoreApplication::translate("FileExistsAlert", "File name: ") + name_;
    if (!monitoredPath_.isEmpty() && otherPath_ == OtherPath::none) {
        details +=
            QLatin1Char('\n') +
            QCoreApplication::translate("FileExistsAlert", "It is monitored as %1.").arg(monitoredPath_);
    } else if (!monitoredPath_.isEmpty() && otherPath_ == OtherPath::symbolicLink) {
        details +=
            QLatin1Char('\n') +
            QCoreApplication::translate(
                "FileExistsAlert", "It is reached through a symbolic link; the document is monitored as %1.")
                .arg(monitoredPath_);
    } else if (!monitoredPath_.isEmpty()) {
        details += QLatin1Char('\n') +
                   QCoreApplication::translate("FileExistsAlert",
                                               "It is the same file by another name; the document is "
                                               "monitored as %1.")
                       .arg(monitoredPath_);
    }
    (void)alertPanel_->runModal(
        {QCoreApplication::translate("FileExistsAlert", "The file already is being monitored."),
         details,
         {QCoreApplication::translate("FileExistsAlert", "Continue")},
         AlertPanel::Style::informational,
         QCoreApplication::translate("FileExistsAlert", "Already Monitored")});
}

} // namespace Ledgerline
