#pragma once

#include <QFrame>
#include <QPoint>
#include <functional>
#include <optional>

// The frameless popup a panel is shown in. It closes on a click or key outside it and on Escape, and
// reports when it hides. Main thread only; deleted through deleteLater() by its controller.
class PMKPanelWindow final : public QFrame {
    Q_OBJECT

public:
    explicit PMKPanelWindow(QWidget* content);

    void setDidHide(std::function<void()> didHide) { didHide_ = std::move(didHide); }
    // Whether the last closing came from the keyboard (Escape) rather than a click outside.
    bool closedByKey() const { return closedByKey_; }

    // A press outside the popup closes it, and goes nowhere else: the popup holds the pointer.
    struct Press {
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers modifiers;
        QPoint globalPosition;
    };
    // The press that is closing the popup, while its closing is reported; none otherwise.
    const std::optional<Press>& closingPress() const { return closingPress_; }

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> didHide_;
    bool closedByKey_ = false;
    std::optional<Press> closingPress_;
};
