#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// A panel that paints a background and a one-pixel top border, each with its own colour for dark
// palettes. A colour left unset falls back to its light one, then to the palette (alternate base for the
// background, mid for the border). Main thread only.
class ColoredView : public QWidget {
    Q_OBJECT
public:
    explicit ColoredView(QWidget* parent = nullptr);

    std::optional<QColor> borderColor;
    std::optional<QColor> darkBorderColor;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> darkBackgroundColor;

    // Dark when the palette's window is darker than its text.
    static bool isDark(const QPalette& palette);

    QColor effectiveBackgroundColor() const;
    QColor effectiveBorderColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
