#include "Penmark/Shell/About/DynamicAppearanceWebView.h"

#include "Penmark/Shell/About/ColoredView.h"
#include "Penmark/Shell/About/WebLink.h"

#include <QEvent>
#include <QScrollBar>

namespace {

QColor blend(const QColor& a, const QColor& b) {
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

} // namespace

DynamicAppearanceWebView::DynamicAppearanceWebView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("aboutPage"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
}

void DynamicAppearanceWebView::loadHtml(const QString& html) {
    html_ = html;
    updateAppearance();
}

QString DynamicAppearanceWebView::styleSheet(const QPalette& palette) {
    const QColor text = palette.color(QPalette::WindowText);
    const QColor muted = blend(text, palette.color(QPalette::Window));
    return QStringLiteral("body { color: %1; }\n"
                          "h1 { font-size: x-large; margin-bottom: 4px; }\n"
                          "h2 { font-size: medium; margin-top: 14px; }\n"
                          "a { color: %2; text-decoration: none; }\n"
                          "td { padding-right: 12px; }\n"
                          ".note { color: %3; }\n")
        .arg(text.name(), WebLink::readableColor(palette).name(), muted.name());
}

void DynamicAppearanceWebView::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !html_.isEmpty()) {
        updateAppearance();
    }
}

void DynamicAppearanceWebView::updateAppearance() {
    dark_ = ColoredView::isDark(palette());
    ++appearanceUpdates_;
    // A style sheet applies when the page is read, so the page is read again with the new one.
    const int scrolled = verticalScrollBar()->value();
    document()->setDefaultStyleSheet(styleSheet(palette()));
    setHtml(html_);
    verticalScrollBar()->setValue(scrolled);
}
