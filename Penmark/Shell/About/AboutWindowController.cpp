#include "Penmark/Shell/About/AboutWindowController.h"

#include "Penmark/Shell/About/ColoredView.h"
#include "Penmark/Shell/About/DynamicAppearanceWebView.h"
#include "Penmark/Shell/About/LinkTextField.h"
#include "Penmark/Shell/About/WebLink.h"
#include "Platform/ScreenFit/ScreenFit.h"
#include "Platform/WindowAccess/WindowAccessibility.h"
#include "Platform/WindowAccess/WindowKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <spdlog/spdlog.h>

AboutWindowController::AboutWindowController(Infos infos, QString pagePath, QString defaultSupportURL,
                                             UrlOpener openUrl)
    : infos_(std::move(infos)), pagePath_(std::move(pagePath)),
      defaultSupportURL_(std::move(defaultSupportURL)), openUrl_(std::move(openUrl)) {}

AboutWindowController::~AboutWindowController() = default;

QWidget* AboutWindowController::window() {
    if (!window_) {
        windowDidLoad();
    }
    return window_.get();
}

void AboutWindowController::showWindow() {
    QWidget* shown = window();
    if (!creditsAreLoaded_ && !loadCredits()) {
        return;
    }
    // Of fixed size once fitted into the screen, as a small window that tiling compositors float.
    if (!shown->isVisible()) {
        shown->setMinimumSize(380, 320);
        shown->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        ScreenFit::fitIntoAvailableArea(*shown);
        shown->setFixedSize(shown->size());
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
}

QString AboutWindowController::versionText(QString versionTemplate, const Infos& infos) {
    versionTemplate.replace(QStringLiteral("VVVV"),
                            infos.string(InfoPlistKey::shortVersionString).value_or(QStringLiteral("?")));
    versionTemplate.replace(QStringLiteral("BB"),
                            infos.string(InfoPlistKey::bundleVersion).value_or(QStringLiteral("?")));
    return versionTemplate;
}

void AboutWindowController::windowDidLoad() {
    window_ = std::make_unique<QWidget>(nullptr, Qt::Window);
    QWidget* window = window_.get();
    window->setObjectName(QStringLiteral("AboutWindowController"));
    window->setWindowTitle(QCoreApplication::translate("AboutWindowController", "About Penmark"));
    WindowAccessibility::announceAsWindow(*window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);

    webView_ = new DynamicAppearanceWebView(window);
    QObject::connect(webView_, &QTextBrowser::anchorClicked, window,
                     [opener = openUrl_](const QUrl& url) { static_cast<void>(WebLink::open(url, opener)); });

    auto* ribbon = new ColoredView(window);
    ribbon->setObjectName(QStringLiteral("bottomRibbon"));
    versionTextField_ = new QLabel(ribbon);
    versionTextField_->setObjectName(QStringLiteral("versionTextField"));
    versionTextField_->setTextFormat(Qt::PlainText);
    versionTextField_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    versionTextField_->setText(
        versionText(QCoreApplication::translate("AboutWindowController", "Version VVVV (build BB)"), infos_));

    const QString supportURL = infos_.string(InfoPlistKey::supportURL).value_or(defaultSupportURL_);
    auto* link = new LinkTextField(QCoreApplication::translate("AboutWindowController", "Penmark on the web"),
                                   QUrl(supportURL, QUrl::StrictMode), openUrl_, ribbon);
    link->setObjectName(QStringLiteral("supportLink"));

    auto* ribbonLayout = new QHBoxLayout(ribbon);
    ribbonLayout->setContentsMargins(16, 10, 16, 10);
    ribbonLayout->addWidget(versionTextField_);
    ribbonLayout->addStretch(1);
    ribbonLayout->addWidget(link);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* page = new QVBoxLayout;
    page->setContentsMargins(16, 12, 8, 4);
    page->addWidget(webView_);
    layout->addLayout(page, 1);
    layout->addWidget(ribbon);

    WindowKeys::closeOnKeys(*window, WindowKeys::Escape::closes);
    QWidget::setTabOrder(webView_, link);
    window->resize(500, 440);
    window->setMinimumSize(380, 320);
}

bool AboutWindowController::loadCredits() {
    QFile page(pagePath_);
    if (!page.exists()) {
        spdlog::error("about page missing");
    } else if (!page.open(QIODevice::ReadOnly)) {
        spdlog::error("cannot parse about page HTML");
    } else {
        webView_->loadHtml(QString::fromUtf8(page.readAll()));
        creditsAreLoaded_ = true;
        return true;
    }
    QTimer::singleShot(0, window_.get(), [window = QPointer<QWidget>(window_.get())] {
        if (window) {
            window->close();
        }
    });
    return false;
}
