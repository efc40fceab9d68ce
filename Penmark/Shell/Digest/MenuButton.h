#pragma once

#include <QToolButton>

// A button that pops its menu up on the press and shows itself pressed while the menu is open. Without
// a menu a click does nothing. Main thread only.
class MenuButton final : public QToolButton {
    Q_OBJECT

public:
    explicit MenuButton(QWidget* parent = nullptr);
};
