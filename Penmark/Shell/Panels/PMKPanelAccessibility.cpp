#include "Penmark/Shell/Panels/PMKPanelAccessibility.h"

#include "Penmark/Shell/Panels/PMKPanelWindow.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>

namespace {

QList<QObject*> visiblePopupPanels() {
    QList<QObject*> panels;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* panel = qobject_cast<PMKPanelWindow*>(widget);
        if (panel != nullptr && panel->isVisible() && panel->kind() == PMKPanelWindow::Kind::popup) {
            panels.append(panel);
        }
    }
    return panels;
}

class ApplicationWithPanels final : public QAccessibleApplication {
public:
    int childCount() const override {
        return QAccessibleApplication::childCount() + static_cast<int>(visiblePopupPanels().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows) {
            return QAccessibleApplication::child(index);
        }
        return QAccessible::queryAccessibleInterface(visiblePopupPanels().value(index - windows));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int index = QAccessibleApplication::indexOfChild(child);
        if (index >= 0 || child == nullptr) {
            return index;
        }
        const auto panel = visiblePopupPanels().indexOf(child->object());
        return panel < 0 ? -1 : QAccessibleApplication::childCount() + static_cast<int>(panel);
    }
};

class PanelInterface final : public QAccessibleWidget {
public:
    explicit PanelInterface(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Window) {}
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
};

QAccessibleInterface* panelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QApplication") && object == qApp) {
        return new ApplicationWithPanels;
    }
    if (className == QLatin1String("PMKPanelWindow") && object != nullptr && object->isWidgetType()) {
        return new PanelInterface(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

void PMKPanelAccessibility::install() {
    static const bool installed = [] {
        QAccessible::installFactory(&panelFactory);
        return true;
    }();
    static_cast<void>(installed);
}
