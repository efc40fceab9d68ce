#include "ErrorReporter/ReportByHand.h"

#include "Platform/Workspace/FileViewer/DesktopFileViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <spdlog/spdlog.h>

namespace ErrorReporter {

ReportByHand::ReportByHand(QString supportAddress, QString logFolder, FolderOpener openFolder)
    : supportAddress_(std::move(supportAddress)), logFolder_(std::move(logFolder)),
      openFolder_(std::move(openFolder)) {}

ReportByHand ReportByHand::forDesktop(QString supportAddress, QString logFolder) {
    return ReportByHand(std::move(supportAddress), std::move(logFolder),
                        [](const QUrl& url, NotShown notShown) {
                            return DesktopFileViewer::openFolder(url.toLocalFile(), std::move(notShown));
                        });
}

bool ReportByHand::openLogFolder(NotShown notShown) const {
    const auto failedLater = [folder = logFolder_, notShown = std::move(notShown)] {
        spdlog::warn("The log folder {} was not shown: no file manager on this desktop took it",
                     folder.toStdString());
        if (notShown) {
            notShown();
        }
    };
    if (openFolder_ && openFolder_(QUrl::fromLocalFile(logFolder_), failedLater)) {
        return true;
    }
    spdlog::warn("The log folder {} could not be shown", logFolder_.toStdString());
    return false;
}

QString ReportByHand::sayWhereTheLogFilesAre() const {
    return QCoreApplication::translate(
               "ErrorReporter",
               "No e-mail program could be opened on this desktop, so no e-mail draft was made.") +
           u' ' +
           QCoreApplication::translate("ErrorReporter",
                                       "Please send the log files in %1, with a few words on "
                                       "what happened, to %2.")
               .arg(QDir::toNativeSeparators(logFolder_), supportAddress_);
}

QString ReportByHand::showLogFolder(NotShown notShown) const {
    const QString noDraft = QCoreApplication::translate(
        "ErrorReporter", "No e-mail program could be opened on this desktop, so no e-mail draft was made.");
    const QString folder = QDir::toNativeSeparators(logFolder_);
    if (openLogFolder(std::move(notShown))) {
        spdlog::info("No e-mail draft could be opened; the log folder was shown instead");
        return noDraft + u' ' +
               QCoreApplication::translate("ErrorReporter",
                                           "The folder of the log files (%1) is open in your file manager: "
                                           "please send the files, with a few words on what happened, to %2.")
                   .arg(folder, supportAddress_);
    }
    return sayWhereTheLogFilesAre();
}

void ReportByHand::tellUser(QWidget* parent) const {
    QMessageBox message(QMessageBox::Information, QGuiApplication::applicationDisplayName(), QString(),
                        QMessageBox::Ok, parent);
    message.setObjectName(QStringLiteral("reportByHandMessage"));
    // The text holds a path: never read as markup.
    message.setTextFormat(Qt::PlainText);
    const QPointer<QMessageBox> shown(&message);
    message.setText(showLogFolder([shown, text = sayWhereTheLogFilesAre()] {
        if (shown) {
            shown->setText(text);
        }
    }));
    message.setTextInteractionFlags(Qt::TextSelectableByMouse);
    message.exec();
}

} // namespace ErrorReporter
