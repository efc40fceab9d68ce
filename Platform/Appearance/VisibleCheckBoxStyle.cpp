#include "Platform/Appearance/VisibleCheckBoxStyle.h"

#include "Platform/Appearance/ReadableSecondaryText.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

QColor mix(const QColor& from, const QColor& to, double share) {
    const auto blend = [share](float a, float b) {
        return static_cast<float>(a + (b - a) * share);
    };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
                            blend(from.blueF(), to.blueF()));
}

} // namespace

VisibleCheckBoxStyle::VisibleCheckBoxStyle(const QString& styleName)
    : QProxyStyle(QStyleFactory::create(styleName.isEmpty() ? QApplication::style()->name() : styleName)) {}

void VisibleCheckBoxStyle::install() {
    if (qobject_cast<VisibleCheckBoxStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new VisibleCheckBoxStyle);
    }
}

void VisibleCheckBoxStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                         QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    const bool tickBox = element == PE_IndicatorCheckBox || element == PE_IndicatorItemViewItemCheck;
    if (!tickBox || option == nullptr || !(option->state & State_Off) || !(option->state & State_Enabled)) {
        return;
    }
    // A box in a list stands on the list's colour, or on the selection's.
    const bool inList = element == PE_IndicatorItemViewItemCheck;
    const QPalette::ColorRole background =
        inList ? ((option->state & State_Selected) ? QPalette::Highlight : QPalette::Base) : QPalette::Window;
    const QPalette::ColorRole foreground =
        inList ? ((option->state & State_Selected) ? QPalette::HighlightedText : QPalette::Text)
               : QPalette::WindowText;
    const QColor behind = option->palette.color(background);
    const QColor text = option->palette.color(foreground);
    QColor frame = text;
    for (int step = 0; step <= 10; ++step) {
        const QColor candidate = mix(behind, text, 0.4 + step * 0.06);
        if (ReadableSecondaryText::contrast(candidate, behind) >= leastContrast + 0.2) {
            frame = candidate;
            break;
        }
    }
    const QRect box = option->rect;
    const int side = std::min(box.width(), box.height());
    const QRectF square(box.x() + (box.width() - side) / 2.0 + 0.5,
                        box.y() + (box.height() - side) / 2.0 + 0.5, side - 1.0, side - 1.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(frame, 1.0));
    painter->drawRect(square);
    painter->restore();
}
