#pragma once

#include <QLabel>
#include <QUrl>
#include <functional>

// A text that opens a web address when clicked, or with Return or Space once it has the focus, drawn in a
// link colour that reads on the palette. Only http and https addresses are opened. Main thread only.
class LinkTextField : public QLabel {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    LinkTextField(const QString& text, QUrl url, UrlOpener openUrl, QWidget* parent = nullptr);

    const QUrl& url() const { return url_; }
    // Opens the address; false when it is not an http or https address or could not be opened.
    [[nodiscard]] bool open() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl url_;
    UrlOpener openUrl_;
};
