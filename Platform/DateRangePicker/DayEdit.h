#pragma once

#include <QDateEdit>

// A field for one day, typed in the locale's short format with a four-digit year. It types as a person
// does: a section that is full moves on to the next by itself, and a separator typed right after that
// (as in "12/19/2025" or "19.12.2024") is taken as the end of the section just typed, not as a wish to
// skip the next one. Main thread only.
class DayEdit final : public QDateEdit {
    Q_OBJECT

public:
    explicit DayEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Set when the last key typed filled its section and moved on to the next.
    bool movedOnByItself_ = false;
};
