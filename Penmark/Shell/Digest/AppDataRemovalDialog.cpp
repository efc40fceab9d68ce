#include "Penmark/Shell/Digest/AppDataRemovalDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

AppDataRemovalDialog::Answer AppDataRemovalDialog::run(const QString& applicationName, QWidget* parent) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("AppDataRemovalDialog"));
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(tr("Stop Watching an Application - %1").arg(QCoreApplication::applicationName()));
    box.setTextFormat(Qt::PlainText);
    box.setText(applicationName.isEmpty()
                    ? tr("Stop watching this application and delete every record of it?")
                    : tr("Stop watching “%1” and delete every record of it?").arg(applicationName));
    box.setInformativeText(tr("Its words of every day recorded so far are deleted. The totals of all "
                              "applications keep them."));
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
