#include "Penmark/Shell/Preferences/RequiredPlainTextExtensionsAlert.h"

#include <QPushButton>

RequiredPlainTextExtensionsAlert::RequiredPlainTextExtensionsAlert(const QStringList& extensionList,
                                                                   QWidget* parent)
    : QMessageBox(parent) {
    setObjectName(QStringLiteral("RequiredPlainTextExtensionsAlert"));
    setIcon(QMessageBox::Information);
    setTextFormat(Qt::PlainText);
    setText(tr("Required Plain Text Extensions"));
    setInformativeText(tr("The following extensions were added back to the list because they are in use:\n") +
                       extensionList.join(QStringLiteral(", ")));
    setDefaultButton(addButton(tr("Confirm"), QMessageBox::AcceptRole));
}

void RequiredPlainTextExtensionsAlert::run(const QStringList& extensionList, QWidget* parent) {
    RequiredPlainTextExtensionsAlert alert(extensionList, parent);
    alert.exec();
}
