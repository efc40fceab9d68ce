#include "Penmark/Shell/Accessibility/ZQXAccessibilityPanelController.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

ZQXAccessibilityPanelController::ZQXAccessibilityPanelController(SettingsOpener openSettings,
                                                                 std::shared_ptr<AccessibilityTrust> trust)
    : openSettings_(std::move(openSettings)), trust_(std::move(trust)) {
    if (trust_) {
        trustObservation_ = trust_->addChangeObserver([this] { followTrust(); });
    }
}

void ZQXAccessibilityPanelController::followTrust() {
    if (!window_ || !window_->isVisible()) {
        return;
    }
    if (trust_->isProcessTrusted(false)) {
        window_->hide();
    } else {
        reasonLabel_->setText(trust_->untrustedReason());
        fitToContent();
    }
}

ZQXAccessibilityPanelController::~ZQXAccessibilityPanelController() = default;

QWidget* ZQXAccessibilityPanelController::window() {
    if (!window_) {
        windowDidLoad();
    }
    return window_.get();
}

void ZQXAccessibilityPanelController::windowDidLoad() {
    auto owned = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    QWidget* window = owned.get();
    window->setObjectName(windowName);
    window->setWindowTitle(QObject::tr("Penmark cannot see your typing"));

    imageView_ = new QLabel(window);
    imageView_->setObjectName(QStringLiteral("imageView"));
    imageView_->setPixmap(window->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64));
    imageView_->setAlignment(Qt::AlignTop);

    auto* title =
        new QLabel(QObject::tr("Penmark needs to observe your typing to count your words."), window);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setWordWrap(true);

    // The reason may hold names from the environment: plain text, never markup.
    reasonLabel_ = new QLabel(window);
    reasonLabel_->setObjectName(QStringLiteral("reason"));
    reasonLabel_->setTextFormat(Qt::PlainText);
    reasonLabel_->setWordWrap(true);

    auto* privacy =
        new QLabel(QObject::tr("Penmark keeps only counts of words, never the text you type."), window);
    privacy->setWordWrap(true);

    button_ = new QPushButton(openSettings_ ? QObject::tr("Open Settings") : QObject::tr("OK"), window);
    button_->setObjectName(QStringLiteral("openSystemPreferences"));
    button_->setDefault(true);
    QObject::connect(button_, &QPushButton::clicked, window, [this] { openSystemPreferences(); });

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(reasonLabel_);
    text->addWidget(privacy);
    text->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_);
    text->addLayout(buttons);
    auto* layout = new QHBoxLayout(window);
    layout->addWidget(imageView_);
    layout->addLayout(text, 1);
    window_ = std::move(owned);
    fitToContent();
}

void ZQXAccessibilityPanelController::fitToContent() {
    // The size its content asks at a readable width, no other: a tiling compositor floats a window that
    // can't be resized instead of squeezing it into a tile, where the command and the button were cut off.
    window_->setMinimumSize(460, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->adjustSize();
    window_->setFixedSize(window_->size());
}

void ZQXAccessibilityPanelController::presentInFront(const QString& reason) {
    QWidget* shown = window();
    reasonLabel_->setText(reason);
    fitToContent();
    shown->show();
    shown->raise();
    shown->activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Qt's own active window at once, before the window system answers (Qt 6.5 made the setter internal).
    QApplication::setActiveWindow(shown);
#endif
}

void ZQXAccessibilityPanelController::openSystemPreferences() {
    if (openSettings_) {
        openSettings_();
    }
    if (window_ != nullptr) {
        window_->hide();
    }
}
