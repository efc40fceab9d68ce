#pragma once

#include <QTextBrowser>

// Shows an HTML page in the colours of the current palette, light or dark, and shows it again in the
// new colours whenever the palette changes. Links are not followed inside the view; they are announced
// through anchorClicked. Main thread only.
class DynamicAppearanceWebView : public QTextBrowser {
    Q_OBJECT
public:
    explicit DynamicAppearanceWebView(QWidget* parent = nullptr);

    void loadHtml(const QString& html);
    bool isDarkAppearance() const { return dark_; }
    // How many times the page was styled for a palette (once per load and per change of the palette).
    int appearanceUpdates() const { return appearanceUpdates_; }

    // The page's style sheet for the palette: text, headings, notes and links in readable colours.
    static QString styleSheet(const QPalette& palette);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateAppearance();

    QString html_;
    bool dark_ = false;
    int appearanceUpdates_ = 0;
};
