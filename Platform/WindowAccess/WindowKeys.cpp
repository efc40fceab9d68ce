#include "Platform/WindowAccess/WindowKeys.h"

#include <QShortcut>
#include <QWidget>

namespace WindowKeys {

QList<QKeySequence> closeKeys(Escape escape) {
    QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_W)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close)) {
        if (!key.isEmpty() && !keys.contains(key)) {
            keys << key;
        }
    }
    if (escape == Escape::closes && !keys.contains(QKeySequence(Qt::Key_Escape))) {
        keys << QKeySequence(Qt::Key_Escape);
    }
    return keys;
}

void closeOnKeys(QWidget& window, Escape escape) {
    for (const QKeySequence& key : closeKeys(escape)) {
        auto* shortcut = new QShortcut(key, &window);
        shortcut->setObjectName(QStringLiteral("closeShortcut"));
        QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
    }
}

} // namespace WindowKeys
