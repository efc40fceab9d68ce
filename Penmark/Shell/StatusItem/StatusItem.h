#pragma once

#include "Penmark/Shell/StatusItem/PMKStatusIconRenderer.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSystemTrayIcon>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PMKHandlesStatusBarModuleEvents;
class QMenu;
class QWidget;

// The program's item in the desktop's tray (StatusNotifierItem over D-Bus, or XEmbed on other X11
// panels): the theme's symbolic icon of the program (else the image "Status"), the image with today's
// total drawn into it while shown, and the exact total in the
// tooltip, with a second line while the counts are not being saved. A plain click goes to the event handler
// as a click; a right click, or a click with Control or Alt held, as the alternative click. The tray icon
// itself may be made only when the item is first added to the tray: Qt chooses between a StatusNotifierItem
// and an XEmbed icon once per process, when its first tray icon is made, so that choice waits for a tray.
// Main thread only.
class StatusItem final : public QObject {
    Q_OBJECT

public:
    // A plain click this soon after a panel closed by itself is the click that closed it (the press
    // outside the panel landed on the item): it is not a new click.
    static constexpr std::chrono::milliseconds closingClickWindow{400};

    using TrayIconMaker = std::function<std::unique_ptr<QSystemTrayIcon>()>;

    StatusItem(std::unique_ptr<QSystemTrayIcon> trayIcon, QImage image);
    // The tray icon is made by makeTrayIcon when the item is first added to the tray.
    StatusItem(TrayIconMaker makeTrayIcon, QImage image);
    // An item with the image whose tray icon is made when it is first added to the tray.
    static std::unique_ptr<StatusItem> statusItemWithImage(QImage image);
    ~StatusItem() override;

    void setEventHandler(PMKHandlesStatusBarModuleEvents* eventHandler) { eventHandler_ = eventHandler; }
    // Null until the icon was made.
    QSystemTrayIcon* trayIcon() const { return trayIcon_.get(); }

    // Makes the tray icon when it is not made yet, and shows it; where no tray is there (any more), an
    // XEmbed icon goes into the one that comes.
    void addToStatusBar();
    void removeFromStatusBar();
    // The desktop shows no highlight of a tray icon; the item only remembers it for the panel's toggling.
    void activate() { highlighted_ = true; }
    void deactivate() { highlighted_ = false; }
    bool isHighlighted() const { return highlighted_; }

    // Routes a click of the tray icon.
    void statusItemButtonClicked(QSystemTrayIcon::ActivationReason reason, Qt::KeyboardModifiers modifiers);
    void popUpStatusItemMenu(QMenu& menu);
    // The menu a StatusNotifierItem host shows by itself; an XEmbed icon pops the menu up on its own.
    void setHostMenu(QMenu* menu);

    // Today's total in the icon (text as abbreviatedTotal()) and "N words" in the tooltip. The icon is
    // drawn again only when its text or the palette's colours changed.
    void showDailyTotalWith(quint64 total);
    void hideDailyTotal();
    // Whether the tooltip says, on a line of its own, that the counts are not being saved.
    void setSavesFailing(bool failing);
    QString toolTip() const;

    // Where a panel opens: below the item (above it when the tray is at the bottom of the screen), else
    // at the pointer; always inside the screen's available area.
    QPoint panelOrigin(QSize panelSize) const;
    QRect geometry() const;

    // Called when a panel closed by itself on a click outside it.
    void panelDidClose();
    // Called with the press that closed a panel. The press never reaches the item (the panel held the
    // pointer): when it was an alternative click on the item, the item takes it as one, once the panel
    // is gone. The item's place is known on an XEmbed tray only; elsewhere the press only closes.
    void pressClosedPanel(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint globalPosition);

private:
    void updateToolTip();
    void setIcon(const QIcon& icon);
    void adoptTrayIcon(std::unique_ptr<QSystemTrayIcon> trayIcon);

    TrayIconMaker makeTrayIcon_;
    std::unique_ptr<QSystemTrayIcon> trayIcon_;
    PMKStatusIconRenderer renderer_;
    // The icon without a total: the theme's, by name, where installed (a StatusNotifierItem tray then
    // gets its IconName as well as its pixels), else the image alone.
    QIcon plainIcon_;
    // What the icon shows and says, kept for an icon made later.
    QIcon icon_;
    QString toolTip_;
    PMKHandlesStatusBarModuleEvents* eventHandler_ = nullptr;
    QPointer<QMenu> hostMenu_;
    // While the tray host asks for the menu (its right-click news).
    bool hostAsksForMenu_ = false;
    bool highlighted_ = false;
    // "N words", or empty while the total is hidden.
    QString totalText_;
    std::optional<quint64> shownTotal_;
    // What the icon shows now: the total's text and the colours it was drawn in; none for the plain image.
    struct Drawn {
        QString text;
        QRgb badge;
        QRgb letters;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<Drawn> drawn_;
    bool savesFailing_ = false;
    std::chrono::steady_clock::time_point panelClosedByPress_{};
};
