#include "ErrorReporter/ReportByHand.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <spdlog/spdlog.h>

namespace ErrorReporter {

ReportByHand::ReportByHand(QString supportAddress, QString logFolder, FolderOpener openFolder)
    : supportAddress_(std::move(supportAddress)), logFolder_(std::move(logFolder)),
      openFolder_(std::move(openFolder)) {}

ReportByHand ReportByHand::forDesktop(QString supportAddress, QString logFolder) {
    return ReportByHand(std::move(supportAddress), std::move(logFolder),
                        [](const QUrl& url) { return QDesktopServices::openUrl(url); });
}

bool ReportByHand::openLogFolder() const {
    if (openFolder_ && openFolder_(QUrl::fromLocalFile(logFolder_))) {
        return true;
    }
    spdlog::warn("The log folder {} could not be shown", logFolder_.toStdString());
    return false;
}

QString ReportByHand::showLogFolder() const {
    const QString noDraft = QCoreApplication::translate(
        "ErrorReporter", "No e-mail program could be opened on this desktop, so no e-mail draft was made.");
    const QString folder = QDir::toNativeSeparators(logFolder_);
    if (openLogFolder()) {
        spdlog::info("No e-mail draft could be opened; the log folder was shown instead");
        return noDraft + u' ' +
               QCoreApplication::translate("ErrorReporter",
                                           "The folder of the log files (%1) is open in your file manager: "
                                           "please send the files, with a few words on what happened, to %2.")
                   .arg(folder, supportAddress_);
    }
    return noDraft + u' ' +
           QCoreApplication::translate("ErrorReporter",
                                       "Please send the log files in %1, with a few words on "
                                       "what happened, to %2.")
               .arg(folder, supportAddress_);
}

void ReportByHand::tellUser(QWidget* parent) const {
    QMessageBox message(QMessageBox::Information, QGuiApplication::applicationDisplayName(), QString(),
                        QMessageBox::Ok, parent);
    message.setObjectName(QStringLiteral("reportByHandMessage"));
    // The text holds a path: never read as markup.
    message.setTextFormat(Qt::PlainText);
    message.setText(showLogFolder());
    message.setTextInteractionFlags(Qt::TextSelectableByMouse);
    message.exec();
}

} // namespace ErrorReporter
