#include "Ledgerline/WidgetDialogs/WidgetAlertPanel.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace Ledgerline {

int WidgetAlertPanel::runModal(const Alert& alert) {
    // Over the active window, unless that is a popup (today's digest): a popup may be closed and
    // deleted while the box's loop runs, taking the box with it.
    QWidget* parent = QApplication::activeWindow();
    if (parent != nullptr && parent->windowType() == Qt::Popup) {
        parent = nullptr;
    }
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("alertPanel"));
    box.setWindowTitle(alert.title.isEmpty() ? QApplication::applicationDisplayName()
                                             : QStringLiteral("%1 - %2").arg(
                                                   alert.title, QApplication::applicationDisplayName()));
    box.setIcon(alert.style == Style::warning ? QMessageBox::Warning : QMessageBox::Information);
    box.setTextFormat(Qt::PlainText);
    box.setText(alert.message);
    box.setInformativeText(alert.informativeText);
    // The box sets only its main label's format; the informative one would take markup in a name as such.
    for (auto* label : box.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
    std::vector<QPushButton*> buttons;
    for (const auto& text : alert.buttons) {
        buttons.push_back(
            box.addButton(text, buttons.empty() ? QMessageBox::AcceptRole : QMessageBox::RejectRole));
        buttons.back()->setObjectName(QStringLiteral("alertButton%1").arg(buttons.size() - 1));
    }
    if (!buttons.empty()) {
        box.setDefaultButton(buttons.front());
        box.setEscapeButton(buttons.back());
    }
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return int(i);
        }
    }
    return -1;
}

} // namespace Ledgerline
