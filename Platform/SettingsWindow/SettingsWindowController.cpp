#include "Platform/SettingsWindow/SettingsWindowController.h"

#include "Platform/WindowAccess/WindowAccessibility.h"
#include "Platform/WindowAccess/WindowKeys.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The title with an underlined letter for Alt: its first letter that no pane before took.
QString withMnemonic(const QString& title, QString& taken) {
    for (int i = 0; i < title.size(); ++i) {
        const QChar letter = title.at(i).toLower();
        if (letter.isLetter() && !taken.contains(letter)) {
            taken.append(letter);
            QString marked = title;
            marked.insert(i, u'&');
            return marked;
        }
    }
    return title;
}

} // namespace

SettingsWindowController::SettingsWindowController(QList<SettingsPane> panes, QWidget* parent)
    : QWidget(parent, Qt::Window), panes_(std::move(panes)), stack_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("SettingsWindow"));
    stack_->setObjectName(QStringLiteral("paneStack"));
    // In no button group: Tab would reach the checked button of a group alone, its others by the arrow
    // keys only. Each pane's button is a Tab stop of its own; showPane() checks one at a time.
    QString mnemonics;
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(0);
    switchRow->addStretch(1);
    for (int index = 0; index < panes_.size(); ++index) {
        const SettingsPane& pane = panes_.at(index);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("pane.") + pane.identifier);
        button->setText(withMnemonic(pane.title, mnemonics));
        button->setAccessibleName(pane.title);
        button->setFocusPolicy(Qt::StrongFocus);
        if (!pane.icon.isNull()) {
            button->setIcon(pane.icon);
        }
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setMinimumWidth(88);
        button->setToolButtonStyle(pane.icon.isNull() ? Qt::ToolButtonTextOnly
                                                      : Qt::ToolButtonTextBesideIcon);
        paneButtons_.append(button);
        connect(button, &QToolButton::clicked, this, [this, index] { showPane(index); });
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
        for (QAbstractButton* button : paneButtons_) {
            button->hide();
        }
    }
    showPane(0);
    WindowKeys::closeOnKeys(*this, WindowKeys::Escape::closes);
    WindowAccessibility::announceAsWindow(*this);
}

void SettingsWindowController::showPane(int index) {
    if (index < 0 || index >= panes_.size()) {
        return;
    }
    for (qsizetype i = 0; i < paneButtons_.size(); ++i) {
        paneButtons_.at(i)->setChecked(i == index);
    }
    stack_->setCurrentIndex(index);
    markSelectedButton();
    // The pane, then the program, as the desktop's window lists show it.
    setWindowTitle(tr("%1 - %2").arg(panes_.at(index).title, QGuiApplication::applicationDisplayName()));
}

void SettingsWindowController::markSelectedButton() {
    // The chosen pane stands out in the desktop's own highlight, light or dark.
    for (QAbstractButton* button : paneButtons_) {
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
