#include "Analytics/Window/ExportSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace Analytics {

QString ExportSheet::suggestedFileName(QDate first, QDate last) {
    const QString from = first.toString(Qt::ISODate);
    if (first == last) {
        return QCoreApplication::translate("ExportSheet", "Penmark %1.csv").arg(from);
    }
    return QCoreApplication::translate("ExportSheet", "Penmark %1 to %2.csv")
        .arg(from, last.toString(Qt::ISODate));
}

QString ExportSheet::startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void ExportSheet::beginExport(QWidget* window, const QString& suggestedName,
                              std::function<void(const QString& path)> completion) {
    auto* panel =
        new QFileDialog(window, QCoreApplication::translate("ExportSheet", "Export Words per Day as CSV - %1")
                                    .arg(QCoreApplication::applicationName()));
    panel->setObjectName(QStringLiteral("exportSheet"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilters({QCoreApplication::translate("ExportSheet", "CSV files (*.csv)"),
                           QCoreApplication::translate("ExportSheet", "All files (*)")});
    panel->setDefaultSuffix(QStringLiteral("csv"));
    panel->setDirectory(startFolder());
    panel->selectFile(suggestedName);
    panel->setLabelText(QFileDialog::FileName, QCoreApplication::translate("ExportSheet", "Export To:"));
    panel->setLabelText(QFileDialog::Accept, QCoreApplication::translate("ExportSheet", "Export"));
    panel->setWindowModality(Qt::WindowModal);
    QObject::connect(panel, &QFileDialog::fileSelected, panel,
                     [completion = std::move(completion)](const QString& path) {
                         if (!path.isEmpty()) {
                             completion(path);
                         }
                     });
    panel->open();
}

} // namespace Analytics
