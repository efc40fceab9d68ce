#pragma once

#include <QElapsedTimer>
#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QScrollArea;

// The frame a panel is shown in: a frameless popup that closes on a click or key outside it and on
// Escape, or, where the desktop has no tray to anchor a popup to, an ordinary window with the
// desktop's frame that closes on its close button, Ctrl+W and Escape, with an optional warning and note
// above the content. Reports when the popup hides or the window is closed (a minimised window is not closed).
// A popup just shown stays when Qt closes it for the application's deactivation: on X11 that news may be
// a focus change from before the popup opened (a window of Penmark's closed a moment before the click).
// Main thread only; its controller disposes of it (dispose()).
class PMKPanelWindow final : public QFrame {
    Q_OBJECT

public:
    enum class Kind { popup, window };

    // Held for as long as a dialog of the panel runs its own event loop with the panel's widgets below it
    // on the stack: the window is neither reported closed nor deleted until the last hold ends. A popup
    // gives way to the dialog: it hides when the hold starts (its controller shows it again afterwards). A
    // hold may outlive the window's controller (the tray item dismissed the panel meanwhile).
    class Hold {
    public:
        // Holds nothing without a window.
        explicit Hold(PMKPanelWindow* window);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QPointer<PMKPanelWindow> window_;
    };

    explicit PMKPanelWindow(QWidget* content, Kind kind = Kind::popup);

    Kind kind() const { return kind_; }
    void setDidHide(std::function<void()> didHide) { didHide_ = std::move(didHide); }
    // Called while shown when the content asks for another size (a row more or less in a list).
    void setContentDidChangeSize(std::function<void()> changed) {
        contentDidChangeSize_ = std::move(changed);
    }
    // The size the content asks for at the window's width, no taller than the screen's available area.
    QSize fittingSize() const;
    // Whether the last closing came from the keyboard (Escape) rather than a click outside.
    bool closedByKey() const { return closedByKey_; }
    // Plain text shown above the content; none when empty.
    void setNote(const QString& note);
    QLabel* noteLabel() const { return note_; }
    // A warning shown above the note as a banner, in the desktop's warning colour with its warning icon;
    // none when empty.
    void setWarning(const QString& warning);
    QLabel* warningLabel() const { return warningText_; }
    QWidget* warningBanner() const { return warning_; }

    bool isHeld() const { return holds_ > 0; }
    bool isDisposed() const { return disposed_; }
    // Hides the window and deletes it once no dialog holds it (through deleteLater()).
    void dispose();

    // A press outside the popup closes it, and goes nowhere else: the popup holds the pointer.
    struct Press {
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers modifiers;
        QPoint globalPosition;
    };
    // The press that is closing the popup, while its closing is reported; none otherwise.
    const std::optional<Press>& closingPress() const { return closingPress_; }

    // How long after showing a popup a closing that neither a key nor a press asked for is taken for late
    // news of the application's deactivation, and refused.
    static constexpr qint64 lateDeactivationMilliseconds = 1000;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void reportDidHide();

    Kind kind_;
    void fitNoteArea();

    QWidget* warning_;
    QLabel* warningText_;
    QScrollArea* noteArea_;
    QLabel* note_;
    std::function<void()> didHide_;
    std::function<void()> contentDidChangeSize_;
    QSize lastWanted_;
    bool closedByKey_ = false;
    std::optional<Press> closingPress_;
    QElapsedTimer shown_;
    int holds_ = 0;
    bool disposed_ = false;
};
