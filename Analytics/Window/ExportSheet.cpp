#include "Analytics/Window/ExportSheet.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStandardPaths>

namespace Analytics {

void ExportSheet::beginExport(QWidget* window, std::function<void(const QString& path)> completion) {
    auto* panel = new QFileDialog(window, QCoreApplication::translate("ExportSheet", "Export Data as CSV"));
    panel->setObjectName(QStringLiteral("exportSheet"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilters({QCoreApplication::translate("ExportSheet", "CSV files (*.csv)"),
                           QCoreApplication::translate("ExportSheet", "All files (*)")});
    panel->setDefaultSuffix(QStringLiteral("csv"));
    panel->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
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
