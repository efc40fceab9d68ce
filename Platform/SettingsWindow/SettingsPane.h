#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

// One pane of a settings window: its identifier, its title on the switch and its view. Main thread only.
struct SettingsPane {
    QString identifier;
    QString title;
    QIcon icon;
    QPointer<QWidget> view;
};
