#pragma once

#include <QObject>
#include <QPalette>
#include <optional>

class QApplication;

// Keeps the application palette's secondary text (PlaceholderText, which hints, captions, dimmed rows and
// the days outside a calendar's month are drawn in) readable against the window and the text fields: at
// least 4.5:1, whatever the desktop's colour scheme gives. A desktop's scheme may leave that role at
// the light default (dark text on a dark window) or make it half transparent; the colour then moves
// toward the palette's own text colour until it reads. Mended at construction and again whenever the
// desktop changes the palette. Main thread only.
class ReadableSecondaryText final : public QObject {
    Q_OBJECT

public:
    static constexpr double leastContrast = 4.5;

    explicit ReadableSecondaryText(QApplication& application);

    // The contrast ratio of two colours as the web's accessibility guidelines define it (1 to 21); a
    // translucent foreground is measured as drawn over the background.
    static double contrast(const QColor& foreground, const QColor& background);
    // The colour the given share of the way from one colour to the other (0 the first, 1 the second).
    static QColor mixed(const QColor& from, const QColor& to, double share);
    // The palette with its secondary text mended; nothing when it already reads.
    static std::optional<QPalette> mended(const QPalette& palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mend();

    QApplication& application_;
};
