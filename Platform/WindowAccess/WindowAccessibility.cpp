#include "Platform/WindowAccess/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

// The dynamic property that marks a window made from a plain widget.
constexpr const char* announcedProperty = "penmarkAnnouncedWindow";

class WindowInterface final : public QAccessibleWidget {
public:
    explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
    // Asked first with the object's own class: its window marks decide, whatever Qt class it derives from.
    if (object == nullptr || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()) ||
        !object->property(announcedProperty).toBool()) {
        return nullptr;
    }
    return new WindowInterface(static_cast<QWidget*>(object));
}

} // namespace

namespace WindowAccessibility {

void announceAsWindow(QWidget& window) {
    static const bool installed = [] {
        QAccessible::installFactory(&windowFactory);
        return true;
    }();
    static_cast<void>(installed);
    window.setProperty(announcedProperty, true);
    // Qt 6.8 may have made the window's interface already (as a plain widget's, a client area): it goes,
    // and the next question gets the window's.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&window);
        made != nullptr && made->role() != QAccessible::Window) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

} // namespace WindowAccessibility
