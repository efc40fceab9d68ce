#pragma once

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QString>

// Draws the status item's icon: the image "Status" alone, or with a total written into it, large enough
// to read in a panel 22 pixels tall. An icon with a total draws each size when it is first asked for,
// so that a tray drawing one size draws no other. Main thread only: icons hold pixmaps, and the fonts
// fitted to the badge are kept.
class PMKStatusIconRenderer {
public:
    // The edge lengths, in pixels, at which the icon is drawn: the sizes of panels' icons (16 to 32) and
    // their doubles on a screen at scale 2, up to the 64 pixels a StatusNotifierItem host is given at most.
    static constexpr int sizes[] = {16, 22, 24, 32, 44, 48, 64};

    explicit PMKStatusIconRenderer(QImage statusImage);

    // The image "Status" of the program's resources.
    static QImage statusImage();

    // The text of a total as the icon shows it: exact up to 999, then 1.2k, 12k, 123k, 1.2M, 12M; never
    // rounded up, so 9999 reads 9.9k. The decimal sign is the locale's: "1,2k" in German.
    static QString abbreviatedTotal(quint64 total, const QLocale& locale = QLocale());

    QIcon icon() const;
    // The total on a badge of the palette's highlight colour, over the lower part of the image.
    QIcon iconWithText(const QString& text, const QPalette& palette) const;
    QImage imageWithText(const QString& text, const QPalette& palette, int size) const;

private:
    // The font that fits the text into the badge of an icon of that size.
    QFont fittingFont(const QString& text, int size) const;

    QImage statusImage_;
    // By size and by the text's shape (its digits as 0): digits are as wide as each other in the fonts
    // of desktops, so a total fits as any other of the same shape does, and no text is measured again.
    mutable QHash<QString, QFont> fittingFonts_;
};
