#pragma once

#include <QWidget>

class PMKHandlesAccessibilityModuleEvents;
class QPushButton;

// The panel "PMKAccessibilityPrivilegesRequestViewController" shown instead of the digest while Penmark
// cannot observe the typing: what is missing, and a button to the details and what can be done.
// Main thread only.
class PMKAccessibilityPrivilegesRequestViewController final : public QWidget {
    Q_OBJECT

public:
    explicit PMKAccessibilityPrivilegesRequestViewController(
        PMKHandlesAccessibilityModuleEvents* eventHandler, QWidget* parent = nullptr);

    QPushButton* openSystemPreferencesButton() const { return button_; }

private:
    PMKHandlesAccessibilityModuleEvents* eventHandler_;
    QPushButton* button_;
};
