#include "Penmark/Shell/Panels/PMKAccessibilityPrivilegesRequestViewController.h"

#include "Penmark/Shell/Panels/PMKHandlesAccessibilityModuleEvents.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PMKAccessibilityPrivilegesRequestViewController::PMKAccessibilityPrivilegesRequestViewController(
    PMKHandlesAccessibilityModuleEvents* eventHandler, QWidget* parent)
    : QWidget(parent), eventHandler_(eventHandler), button_(new QPushButton(tr("Show Details…"), this)) {
    setObjectName(QStringLiteral("PMKAccessibilityPrivilegesRequestViewController"));
    setWindowTitle(tr("Penmark"));
    auto* title = new QLabel(tr("Penmark cannot see your typing"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QLabel(tr("Penmark counts words only while it can observe the keyboard of your desktop "
                               "session. Until then no words are counted."),
                            this);
    text->setWordWrap(true);
    button_->setObjectName(QStringLiteral("openSystemPreferencesButton"));
    button_->setDefault(true);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (eventHandler_ != nullptr) {
            eventHandler_->openSystemPreferences();
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addWidget(button_, 0, Qt::AlignRight);
    setFixedWidth(300);
}
