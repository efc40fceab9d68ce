#include "Penmark/Shell/Digest/DigestWireframe.h"

#include "Penmark/Engine/WordDetection/PMKWordObserver.h"
#include "Penmark/Shell/Digest/DigestViewController.h"
#include "Penmark/Shell/Digest/MenuButton.h"
#include "Platform/Diagnostics/ProgramStop.h"
#include "Platform/Workspace/Workspace.h"

#include <spdlog/spdlog.h>

DigestWireframe::DigestWireframe(Collaborators collaborators)
    : digestPresenter_(std::move(collaborators.digestPresenter)), mainMenu_(collaborators.mainMenu),
      center_(std::move(collaborators.center)),
      chooseDesktopFiles_(std::move(collaborators.chooseDesktopFiles)) {
    if (!digestPresenter_ || !mainMenu_ || !center_) {
        programStop(
            QStringLiteral("The digest needs its presenter, the context menu and the notification centre"));
    }
    if (!chooseDesktopFiles_) {
        chooseDesktopFiles_ = &PMKAvailableAppsMenu::chooseDesktopFilesInDialog;
    }
    digestPresenter_->setWireframe(this);
}

DigestWireframe::~DigestWireframe() {
    digestPresenter_->setView(nullptr);
    digestPresenter_->setWireframe(nullptr);
}

DigestViewController* DigestWireframe::view() const {
    return isShowingPanel() ? view_.data() : nullptr;
}

void DigestWireframe::presentPanelForStatusItem(StatusItem& statusItem) {
    // The file dialog takes the pointer: the panel waits for it instead of closing under it.
    auto chooseHeldOpen = [this](QWidget* parent, const QSet<QString>& watchedIds) {
        QStringList paths;
        {
            const PMKPanelWindow::Hold hold(panel() != nullptr ? panel()->window() : nullptr);
            paths = chooseDesktopFiles_(parent, watchedIds);
        }
        // The panel shown now, which may be another one when this one was closed meanwhile.
        if (panel() != nullptr) {
            panel()->makeKeyAndOrderFront();
        }
        return paths;
    };
    auto* view = new DigestViewController(digestPresenter_.get(), chooseHeldOpen);
    view_ = view;
    digestPresenter_->setView(view);
    showContainingWindow(view, statusItem);
    view->awakeFromNib();
    view->setMenu(mainMenu_->menu());
    // The keyboard starts at the menu, which reaches everything, Quit included; a digest that came by
    // itself leaves it on its frame, where no typed space or Return opens anything.
    if (!showsByItself()) {
        view->menuButton()->setFocus(Qt::OtherFocusReason);
    }
    center_->post(PMKManualSaveTriggeredNotification);
    if (spdlog::should_log(spdlog::level::debug)) {
        spdlog::debug("Digest opened: {} words today",
                      digestPresenter_->interactor().dayCountData()->total());
    }
    wordsCounted_ =
        center_->addObserver(PMKWordCountDidIncreaseNotification, nullptr, [this](const Notification&) {
            if (this->view() == nullptr) {
                return;
            }
            digestPresenter_->updateView();
            if (spdlog::should_log(spdlog::level::debug)) {
                spdlog::debug("Digest shows: {} words today",
                              digestPresenter_->interactor().dayCountData()->total());
            }
        });
    // The notice that words count in the total only goes as soon as the desktop tells the front application.
    noticeChanged_ = center_->addObserver(WorkspaceFrontmostUnknownReasonDidChangeNotification, nullptr,
                                          [this](const Notification&) {
                                              if (this->view() != nullptr) {
                                                  digestPresenter_->updateView();
                                              }
                                          });
}

void DigestWireframe::dismiss() {
    wordsCounted_.reset();
    noticeChanged_.reset();
    removeView();
    digestPresenter_->setView(nullptr);
    view_ = nullptr;
    notifyDelegateAboutDismissal();
}
