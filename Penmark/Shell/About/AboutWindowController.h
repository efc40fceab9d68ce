#pragma once

#include "Platform/Bundle/Infos.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class DynamicAppearanceWebView;
class QLabel;
class QWidget;

// The About window: the credits page, the version and build from the information list, and a link to
// the support web page. Made once; the page is read when the window is first asked for, and read again
// at the next request when that failed. Main thread only.
class AboutWindowController {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // pagePath: the credits page (":/Penmark/About.html" in the program).
    // defaultSupportURL: opened when the information list has no "SupportURL".
    // openUrl: opens web addresses, answering whether it could.
    AboutWindowController(Infos infos, QString pagePath, QString defaultSupportURL, UrlOpener openUrl);
    ~AboutWindowController();

    AboutWindowController(const AboutWindowController&) = delete;
    AboutWindowController& operator=(const AboutWindowController&) = delete;

    // Shows the window in front once the page is there; a page that cannot be read is logged and the
    // window stays closed.
    void showWindow();

    // The window, made on first use.
    QWidget* window();
    bool creditsAreLoaded() const { return creditsAreLoaded_; }

    // The template with "VVVV" replaced by the version and then "BB" by the build, "?" for either missing.
    static QString versionText(QString versionTemplate, const Infos& infos);

private:
    void windowDidLoad();
    bool loadCredits();

    Infos infos_;
    QString pagePath_;
    QString defaultSupportURL_;
    UrlOpener openUrl_;
    // A window of its own, without a parent: the controller owns it, and closing only hides it.
    std::unique_ptr<QWidget> window_;
    QPointer<DynamicAppearanceWebView> webView_;
    QPointer<QLabel> versionTextField_;
    bool creditsAreLoaded_ = false;
};
