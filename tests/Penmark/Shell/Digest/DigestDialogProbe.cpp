// Opens today's digest as a popup panel, then one of the dialogs the digest opens while it holds the
// panel ("chooser": "+" -> "Select App…"; "removal": the question before an application is removed), on
// whatever display the environment gives. A second later it reports whether the dialog is still open and
// shown, closes it, and checks that the panel comes back. Exit status 0 when both held, 1 otherwise.
// DigestDialogsOnWaylandTest runs it on a real Wayland compositor.

#include "Penmark/Shell/Digest/AppDataRemovalDialog.h"
#include "Penmark/Shell/DigestViews/PMKApplicationChooser.h"
#include "Penmark/Shell/Panels/PMKPanelController.h"
#include "Penmark/Shell/Panels/PMKPanelWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

// Runs the event loop until the condition holds or the time is over; whether it held.
bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

bool shown(const QWidget* window) {
    return window != nullptr && window->isVisible() && window->windowHandle() != nullptr &&
           window->windowHandle()->isExposed();
}

} // namespace

int main(int argc, char** argv) {
    // Each line is out at once: a probe that stops answering still tells how far it came.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication application(argc, argv);
    const QString dialog = QApplication::arguments().value(1);
    if (dialog != QLatin1String("chooser") && dialog != QLatin1String("removal")) {
        std::fprintf(stderr, "usage: DigestDialogProbe chooser|removal\n");
        return 2;
    }
    auto* content = new QLabel(QStringLiteral("Today"));
    content->setMinimumSize(300, 200);
    PMKPanelController panel(content, PMKPanelWindow::Kind::popup);
    panel.openPanel();
    if (!waitFor([&] { return shown(panel.window()); }, 5000)) {
        std::fprintf(stderr, "the digest did not show\n");
        return 1;
    }
    std::printf("the digest is shown\n");

    bool dialogHeld = false;
    QTimer::singleShot(1000, &application, [&] {
        QWidget* open = QApplication::activeModalWidget();
        dialogHeld = shown(open);
        std::printf("a second later the dialog is %s\n", dialogHeld ? "open" : "gone");
        if (open != nullptr) {
            open->close();
        }
    });
    {
        std::printf("opening the dialog\n");
        const PMKPanelWindow::Hold hold(panel.window());
        if (dialog == QLatin1String("chooser")) {
            static_cast<void>(PMKApplicationChooser::choose(content, {}));
        } else {
            static_cast<void>(AppDataRemovalDialog::run(QStringLiteral("Test One"), content));
        }
    }
    if (!dialogHeld) {
        std::printf("the dialog closed before the user could answer it\n");
    }
    std::printf("the dialog is over\n");
    // As the digest does once its dialog is over.
    panel.makeKeyAndOrderFront();
    const bool panelBack = waitFor([&] { return shown(panel.window()); }, 5000);
    std::printf("the digest is %s\n", panelBack ? "back" : "not back");
    // Qt 6.4's Wayland client now and then never ends its teardown (the display's destructor waits for an
    // event thread that waits for a read nobody makes); what the probe checks is over by then.
    std::_Exit(dialogHeld && panelBack ? 0 : 1);
}
