#include "Penmark/Shell/Tray/PMKTrayShell.h"

#include "Penmark/Shell/Digest/DigestWireframePicker.h"
#include "Penmark/Shell/Panels/PMKAccessibilityWireframe.h"
#include "Penmark/Shell/Panels/PMKAccessibilityWireframePicker.h"
#include "Platform/Diagnostics/ProgramStop.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

PMKTrayShell::PMKTrayShell(Collaborators c) : mainMenu_(c.router, std::move(c.appActions)) {
    if (c.dailyRecording == nullptr) {
        programStop(QStringLiteral("The tray needs today's recording"));
    }
    auto presenter = std::make_unique<DigestPresenter>(
        std::make_unique<DigestInteractor>(*c.dailyRecording, c.dailyRecording->whitelist(),
                                           c.applicationFactory, std::move(c.perApplicationNotice)),
        c.router, AppDataRemovalPermission(c.settings));
    digestWireframe_ = std::make_shared<DigestWireframe>(
        DigestWireframe::Collaborators{std::move(presenter), &mainMenu_, c.center, {}});

    auto picker = std::make_unique<PMKPickActivePanel>();
    picker->pushPanelPicker(std::make_unique<PMKAccessibilityWireframePicker>(
        std::make_shared<PMKAccessibilityWireframe>(std::move(c.showAccessibilityDetails)),
        c.accessibilityInformant));
    picker->pushPanelPicker(std::make_unique<DigestWireframePicker>(digestWireframe_));

    statusBarWireframe_ = std::make_unique<PMKStatusBarWireframe>(
        PMKStatusBarWireframe::Collaborators{c.dailyRecording->dailyAppRecording(),
                                             std::move(picker),
                                             &mainMenu_,
                                             StatusItemSettings(c.settings, c.center),
                                             c.center,
                                             std::move(c.makeStatusItem),
                                             digestWireframe_,
                                             {},
                                             PMKTrayAvailability::defaultPollInterval,
                                             StatusBarTotalPresenter::typingUpdateInterval});
    // After the menu's own closing has run its course: the digest opens as from a click on the item.
    mainMenu_.setShowDigest([this] {
        QTimer::singleShot(0, mainMenu_.menu(),
                           [this] { statusBarWireframe_->showPanel(/*byItself=*/false); });
    });
}

void PMKTrayShell::showDigest() {
    // The windows first, so that the panel ends in front of them.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        // Not the icon of an XEmbed tray, a window no window manager handles.
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
            !window->windowFlags().testFlag(Qt::BypassWindowManagerHint)) {
            // Raised, not activated: an activation arriving after the digest opened would close it.
            window->raise();
        }
    }
    statusBarWireframe_->showPanel();
}
