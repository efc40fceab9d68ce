#include "Penmark/Shell/StatusItem/StatusItem.h"

#include "Penmark/Shell/DayData/PMKLabelFormatter.h"
#include "Penmark/Shell/StatusItem/PMKApplicationIcon.h"
#include "Penmark/Shell/StatusItem/PMKHandlesStatusBarModuleEvents.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <spdlog/spdlog.h>

StatusItem::StatusItem(std::unique_ptr<QSystemTrayIcon> trayIcon, QImage image)
    : StatusItem(TrayIconMaker(), std::move(image)) {
    adoptTrayIcon(std::move(trayIcon));
}

StatusItem::StatusItem(TrayIconMaker makeTrayIcon, QImage image)
    : makeTrayIcon_(std::move(makeTrayIcon)), renderer_(std::move(image)),
      plainIcon_(PMKApplicationIcon::trayIcon(renderer_.icon())), icon_(plainIcon_) {
    updateToolTip();
}

std::unique_ptr<StatusItem> StatusItem::statusItemWithImage(QImage image) {
    return std::make_unique<StatusItem>([] { return std::make_unique<QSystemTrayIcon>(); }, std::move(image));
}

StatusItem::~StatusItem() = default;

void StatusItem::adoptTrayIcon(std::unique_ptr<QSystemTrayIcon> trayIcon) {
    trayIcon_ = std::move(trayIcon);
    if (!trayIcon_) {
        return;
    }
    trayIcon_->setIcon(icon_);
    trayIcon_->setToolTip(toolTip_);
    if (hostMenu_) {
        trayIcon_->setContextMenu(hostMenu_);
    }
    connect(trayIcon_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A StatusNotifierItem host that shows no menu of its own (swaybar) asks for it with this
                // news; the others show the menu they were given and never send it.
                hostAsksForMenu_ = reason == QSystemTrayIcon::Context;
                statusItemButtonClicked(reason, QGuiApplication::queryKeyboardModifiers());
                hostAsksForMenu_ = false;
            });
}

void StatusItem::addToStatusBar() {
    if (!trayIcon_ && makeTrayIcon_) {
        adoptTrayIcon(makeTrayIcon_());
    }
    if (trayIcon_) {
        trayIcon_->show();
    }
}

void StatusItem::removeFromStatusBar() {
    if (trayIcon_) {
        trayIcon_->hide();
    }
}

void StatusItem::setIcon(const QIcon& icon) {
    icon_ = icon;
    if (trayIcon_) {
        trayIcon_->setIcon(icon_);
    }
}

void StatusItem::statusItemButtonClicked(QSystemTrayIcon::ActivationReason reason,
                                         Qt::KeyboardModifiers modifiers) {
    spdlog::debug("Status item clicked: reason {}, modifiers {:#x}", static_cast<int>(reason),
                  static_cast<unsigned>(modifiers.toInt()));
    if (eventHandler_ == nullptr) {
        return;
    }
    switch (reason) {
    case QSystemTrayIcon::Context:
        eventHandler_->statusBarItemClickedAlternatively();
        return;
    case QSystemTrayIcon::Trigger:
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
            eventHandler_->statusBarItemClickedAlternatively();
            return;
        }
        if (std::chrono::steady_clock::now() - panelClosedByPress_ < closingClickWindow) {
            panelClosedByPress_ = {};
            return;
        }
        eventHandler_->statusBarItemClicked();
        return;
    default:
        // The first click of a double click has toggled the panel already.
        return;
    }
}

void StatusItem::panelDidClose() {
    // Whether the button already shows as down when the popup closes differs between platforms: the
    // time alone tells.
    panelClosedByPress_ = std::chrono::steady_clock::now();
}

void StatusItem::pressClosedPanel(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                  QPoint globalPosition) {
    const QRect icon = geometry();
    const bool alternative =
        button == Qt::RightButton ||
        (button == Qt::LeftButton && (modifiers & (Qt::ControlModifier | Qt::AltModifier)));
    if (!alternative || !icon.isValid() || !icon.contains(globalPosition)) {
        return;
    }
    // After the panel's closing has run its course and its popup let go of the pointer.
    QTimer::singleShot(0, this,
                       [this] { statusItemButtonClicked(QSystemTrayIcon::Context, Qt::NoModifier); });
}

void StatusItem::popUpStatusItemMenu(QMenu& menu) {
    // A StatusNotifierItem host shows the menu it was given by itself, unless it asked for it.
    if (hostMenu_ == &menu && trayIcon_ && trayIcon_->contextMenu() == &menu && !hostAsksForMenu_) {
        return;
    }
    // Where the menu has no window to hang from (Wayland) it becomes a window of its own: of fixed size,
    // tiling compositors float it.
    menu.setFixedSize(menu.sizeHint());
    menu.popup(panelOrigin(menu.sizeHint()));
}

void StatusItem::setHostMenu(QMenu* menu) {
    hostMenu_ = menu;
    if (trayIcon_) {
        trayIcon_->setContextMenu(menu);
    }
}

void StatusItem::showDailyTotalWith(quint64 total) {
    const QPalette palette = QApplication::palette();
    const Drawn wanted{PMKStatusIconRenderer::abbreviatedTotal(total),
                       palette.color(QPalette::Highlight).rgba(),
                       palette.color(QPalette::HighlightedText).rgba()};
    if (drawn_ != wanted) {
        setIcon(renderer_.iconWithText(wanted.text, palette));
        drawn_ = wanted;
    }
    if (shownTotal_ != total) {
        shownTotal_ = total;
        totalText_ = PMKLabelFormatter::labelFormatter().pluralizeWordsFor(total);
        updateToolTip();
    }
}

void StatusItem::hideDailyTotal() {
    if (drawn_) {
        setIcon(plainIcon_);
        drawn_.reset();
    }
    shownTotal_.reset();
    totalText_.clear();
    updateToolTip();
}

void StatusItem::setSavesFailing(bool failing) {
    savesFailing_ = failing;
    updateToolTip();
}

void StatusItem::updateToolTip() {
    QString text = totalText_.isEmpty() ? tr("Penmark") : totalText_;
    if (savesFailing_) {
        text += u'\n' + tr("Counts are not being saved");
    }
    if (toolTip_ != text) {
        toolTip_ = text;
        if (trayIcon_) {
            trayIcon_->setToolTip(text);
        }
        spdlog::debug("Status item tooltip: {}", text.toStdString());
    }
}

QString StatusItem::toolTip() const {
    return toolTip_;
}

QRect StatusItem::geometry() const {
    return trayIcon_ ? trayIcon_->geometry() : QRect();
}

QPoint StatusItem::panelOrigin(QSize panelSize) const {
    const QRect icon = geometry();
    const QPoint anchor = icon.isValid() && !icon.isEmpty() ? icon.center() : QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(anchor);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(anchor, panelSize);
    QPoint origin(anchor.x() - panelSize.width() / 2, anchor.y());
    if (icon.isValid() && !icon.isEmpty()) {
        origin.setY(icon.bottom() + 1);
        // A tray at the bottom of the screen: the panel opens above the icon.
        if (icon.center().y() > area.center().y()) {
            origin.setY(icon.top() - panelSize.height());
        }
    } else if (anchor.y() > area.center().y()) {
        origin.setY(anchor.y() - panelSize.height());
    }
    origin.setX(
        std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() - panelSize.width() + 1)));
    origin.setY(
        std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() - panelSize.height() + 1)));
    return origin;
}
