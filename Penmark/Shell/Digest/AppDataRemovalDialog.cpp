#include "Penmark/Shell/Digest/AppDataRemovalDialog.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

AppDataRemovalDialog::Answer AppDataRemovalDialog::run(const QString& applicationName, QWidget* parent) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("AppDataRemovalDialog"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(applicationName.isEmpty() ? tr("Penmark") : applicationName);
    box.setTextFormat(Qt::PlainText);
    box.setText(tr("Delete every record?"));
    box.setInformativeText(tr(
        "If you remove this application from the watch list, all previously recorded data will be removed."));
    QPushButton* remove = box.addButton(tr("Delete"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("deleteButton"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    auto* suppress = new QCheckBox(tr("Do not ask again"), &box);
    suppress->setObjectName(QStringLiteral("suppressCheckBox"));
    box.setCheckBox(suppress);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return {box.clickedButton() != remove, suppress->isChecked()};
}
