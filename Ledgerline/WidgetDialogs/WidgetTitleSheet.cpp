#include "Ledgerline/WidgetDialogs/WidgetTitleSheet.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace Ledgerline {

void WidgetTitleSheet::requestText(QObject* parentWindow, const Request& request, Completion completion) {
    auto* parent = qobject_cast<QWidget*>(parentWindow);
    auto* dialog = new QInputDialog(parent != nullptr ? parent->window() : nullptr);
    dialog->setObjectName(QStringLiteral("groupTitleSheet"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setWindowTitle(QCoreApplication::translate("WidgetTitleSheet", "New Group - %1")
                               .arg(QCoreApplication::applicationName()));
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setLabelText(request.message);
    dialog->setOkButtonText(request.acceptButton);
    dialog->setCancelButtonText(request.cancelButton);
    dialog->setTextValue(QString());
    for (auto* label : dialog->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    if (auto* field = dialog->findChild<QLineEdit*>()) {
        field->setObjectName(QStringLiteral("groupTitleField"));
        field->setMinimumWidth(200);
    }
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [dialog, completion = std::move(completion)](int result) {
                         if (result == QDialog::Accepted) {
                             completion(dialog->textValue());
                         } else {
                             completion(std::nullopt);
                         }
                     });
    dialog->open();
}

} // namespace Ledgerline
