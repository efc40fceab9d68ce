#pragma once

#include <QProxyStyle>

// The desktop's style with one mend: an unticked tick box is framed in a colour of at least 3:1 against
// what it stands on. Some styles draw its frame a shade off the window's colour, which a dark colour
// scheme makes invisible. Main thread only; the application owns it once set as its style.
class VisibleCheckBoxStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr double leastContrast = 3.0;

    // Wraps a new instance of the named style (the application's current one when empty).
    explicit VisibleCheckBoxStyle(const QString& styleName = {});

    // Makes it the application's style, around the style the desktop chose.
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
