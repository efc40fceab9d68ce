#pragma once

#include "Penmark/Engine/InputDaemon/ZQXPresentsAccessibilityInfo.h"
#include "Platform/Input/AccessibilityTrust.h"

#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

// The controller of the information window "AccessibilityInfoWindow": it tells why Penmark cannot see
// the typing and what the user can do. Its button opens the desktop's setting for it where the desktop
// has one (none of the X11 and Wayland desktops do) and closes the window. Shared (std::shared_ptr) by
// the input daemon, which presents it when the permission is missing, and the tray's accessibility
// panel. While shown it follows the trust it is given: a new reason replaces the old, and once input can be
// observed (the keyboard helper connected) it closes. It keeps the size its content asks, which tiling
// compositors take as the sign of a window to float. Main thread only.
class ZQXAccessibilityPanelController final : public ZQXPresentsAccessibilityInfo {
public:
    static inline const QString windowName = QStringLiteral("AccessibilityInfoWindow");
    using SettingsOpener = std::function<bool()>;

    explicit ZQXAccessibilityPanelController(SettingsOpener openSettings = {},
                                             std::shared_ptr<AccessibilityTrust> trust = {});
    ~ZQXAccessibilityPanelController() override;

    ZQXAccessibilityPanelController(const ZQXAccessibilityPanelController&) = delete;
    ZQXAccessibilityPanelController& operator=(const ZQXAccessibilityPanelController&) = delete;

    void presentInFront(const QString& reason) override;
    // The button's action.
    void openSystemPreferences();

    // Made on first use.
    QWidget* window();
    QLabel* imageView() const { return imageView_; }

private:
    void windowDidLoad();
    void followTrust();
    void fitToContent();

    SettingsOpener openSettings_;
    // A window of its own, without a parent: the controller owns it, and closing only hides it.
    std::unique_ptr<QWidget> window_;
    QLabel* imageView_ = nullptr;
    QLabel* reasonLabel_ = nullptr;
    QPushButton* button_ = nullptr;
    std::shared_ptr<AccessibilityTrust> trust_;
    // Last, so that no change arrives while the rest ends.
    InputObservation trustObservation_;
};
