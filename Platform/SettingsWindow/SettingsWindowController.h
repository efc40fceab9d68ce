#pragma once

#include "Platform/SettingsWindow/SettingsPane.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QStackedWidget;

// A settings window: a row of buttons that switch between panes, without animation (hidden when there is
// only one pane). It takes the panes' views as its children. Showing it again shows the pane selected
// last. Main thread only.
class SettingsWindowController final : public QWidget {
    Q_OBJECT

public:
    explicit SettingsWindowController(QList<SettingsPane> panes, QWidget* parent = nullptr);

    // Shows the window in front, with keyboard focus.
    void showWindow();
    void selectPane(const QString& identifier);
    QString selectedPaneIdentifier() const;
    const QList<SettingsPane>& panes() const { return panes_; }

signals:
    // Sent before the window closes.
    void windowWillClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPane(int index);
    void markSelectedButton();

    QList<SettingsPane> panes_;
    QList<QAbstractButton*> paneButtons_;
    QStackedWidget* stack_;
};
