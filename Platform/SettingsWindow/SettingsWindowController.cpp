#include "Platform/SettingsWindow/SettingsWindowController.h"

#include "Platform/WindowAccess/WindowAccessibility.h"
#include "Platform/WindowAccess/WindowKeys.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

SettingsWindowController::SettingsWindowController(QList<SettingsPane> panes, QWidget* parent)
    : QWidget(parent, Qt::Window), panes_(std::move(panes)), paneButtons_(new QButtonGroup(this)),
      stack_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("SettingsWindow"));
    stack_->setObjectName(QStringLiteral("paneStack"));
    paneButtons_->setExclusive(true);
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(0);
    switchRow->addStretch(1);
    for (int index = 0; index < panes_.size(); ++index) {
        const SettingsPane& pane = panes_.at(index);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("pane.") + pane.identifier);
        button->setText(pane.title);
        if (!pane.icon.isNull()) {
            button->setIcon(pane.icon);
        }
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setMinimumWidth(88);
        button->setToolButtonStyle(pane.icon.isNull() ? Qt::ToolButtonTextOnly
                                                      : Qt::ToolButtonTextBesideIcon);
        paneButtons_->addButton(button, index);
        switchRow->addWidget(button);
        stack_->addWidget(pane.view);
    }
    switchRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(switchRow);
    layout->addWidget(stack_, 1);
    // As large as its pane and no larger: a window of fixed size, which tiling compositors float.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (panes_.size() <= 1) {
        for (QAbstractButton* button : paneButtons_->buttons()) {
            button->hide();
        }
    }
    connect(paneButtons_, &QButtonGroup::idClicked, this, &SettingsWindowController::showPane);
    showPane(0);
    WindowKeys::closeOnKeys(*this, WindowKeys::Escape::closes);
    WindowAccessibility::announceAsWindow(*this);
}

void SettingsWindowController::showPane(int index) {
    if (index < 0 || index >= panes_.size()) {
        return;
    }
    if (auto* button = paneButtons_->button(index)) {
        button->setChecked(true);
    }
    stack_->setCurrentIndex(index);
    markSelectedButton();
    // The pane, then the program, as the desktop's window lists show it.
    setWindowTitle(tr("%1 - %2").arg(panes_.at(index).title, QGuiApplication::applicationDisplayName()));
}

void SettingsWindowController::markSelectedButton() {
    // The chosen pane stands out in the desktop's own highlight, light or dark.
    for (QAbstractButton* button : paneButtons_->buttons()) {
        QPalette colors = palette();
        if (button->isChecked()) {
            colors.setColor(QPalette::Button, colors.color(QPalette::Highlight));
            colors.setColor(QPalette::ButtonText, colors.color(QPalette::HighlightedText));
        }
        button->setPalette(colors);
        QFont font = button->font();
        font.setBold(button->isChecked());
        button->setFont(font);
    }
}

void SettingsWindowController::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        markSelectedButton();
    }
    QWidget::changeEvent(event);
}

void SettingsWindowController::selectPane(const QString& identifier) {
    for (int index = 0; index < panes_.size(); ++index) {
        if (panes_.at(index).identifier == identifier) {
            showPane(index);
        }
    }
}

QString SettingsWindowController::selectedPaneIdentifier() const {
    const int index = stack_->currentIndex();
    return index < 0 ? QString() : panes_.at(index).identifier;
}

void SettingsWindowController::showWindow() {
    show();
    raise();
    activateWindow();
}

void SettingsWindowController::closeEvent(QCloseEvent* event) {
    emit windowWillClose();
    QWidget::closeEvent(event);
}
