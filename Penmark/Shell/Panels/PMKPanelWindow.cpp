#include "Penmark/Shell/Panels/PMKPanelWindow.h"

#include "Penmark/Shell/Panels/PMKPanelAccessibility.h"
#include "Platform/WindowAccess/WindowKeys.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

Qt::WindowFlags flagsFor(PMKPanelWindow::Kind kind) {
    return kind == PMKPanelWindow::Kind::popup ? Qt::Popup | Qt::FramelessWindowHint : Qt::Window;
}

// A banner as desktops show a warning: the theme's warning icon beside the text, on the window's colour
// tinted towards the warning amber (a tint that reads in light and dark schemes), with an amber edge.
void makeWarningBanner(QFrame& banner, QLabel& text) {
    banner.setObjectName(QStringLiteral("panelWarning"));
    banner.setAccessibleName(QCoreApplication::translate("PMKPanelWindow", "Warning"));
    const QColor amber(0xf0, 0xb4, 0x1c);
    const QColor window = banner.palette().color(QPalette::Window);
    const auto mix = [](int a, int b) {
        return (a * 70 + b * 30) / 100;
    };
    const QColor tint(mix(window.red(), amber.red()), mix(window.green(), amber.green()),
                      mix(window.blue(), amber.blue()));
    banner.setStyleSheet(QStringLiteral("#panelWarning { background-color: %1; border-left: 4px solid %2; }")
                             .arg(tint.name(), amber.name()));
    auto* layout = new QHBoxLayout(&banner);
    layout->setContentsMargins(12, 8, 12, 8);
    auto* icon = new QLabel(&banner);
    icon->setObjectName(QStringLiteral("panelWarningIcon"));
    QIcon warningIcon = QIcon::fromTheme(QStringLiteral("dialog-warning"));
    if (warningIcon.isNull()) {
        warningIcon = banner.style()->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    icon->setPixmap(warningIcon.pixmap(24, 24));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon, 0, Qt::AlignTop);
    text.setParent(&banner);
    text.setObjectName(QStringLiteral("panelWarningText"));
    text.setTextFormat(Qt::PlainText);
    text.setWordWrap(true);
    QFont bold = text.font();
    bold.setBold(true);
    text.setFont(bold);
    layout->addWidget(&text, 1);
    banner.hide();
}

} // namespace

PMKPanelWindow::PMKPanelWindow(QWidget* content, Kind kind)
    : QFrame(nullptr, flagsFor(kind)), kind_(kind), warning_(new QFrame(this)), warningText_(new QLabel),
      noteArea_(new QScrollArea(this)), note_(new QLabel) {
    PMKPanelAccessibility::install();
    setObjectName(QStringLiteral("panelWindow"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    note_->setObjectName(QStringLiteral("panelNote"));
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->setContentsMargins(12, 8, 12, 4);
    // The note scrolls where the screen leaves it too little room: the content under it (its list and
    // buttons) keeps the room it needs.
    noteArea_->setObjectName(QStringLiteral("panelNoteArea"));
    noteArea_->setFrameShape(QFrame::NoFrame);
    noteArea_->setFocusPolicy(Qt::NoFocus);
    noteArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    noteArea_->setWidgetResizable(true);
    noteArea_->setWidget(note_);
    noteArea_->setBackgroundRole(QPalette::Window);
    noteArea_->viewport()->setBackgroundRole(QPalette::Window);
    noteArea_->hide();
    makeWarningBanner(*static_cast<QFrame*>(warning_), *warningText_);
    layout->addWidget(warning_);
    layout->addWidget(noteArea_);
    if (kind_ == Kind::popup) {
        setFrameShape(QFrame::StyledPanel);
        layout->setContentsMargins(1, 1, 1, 1);
    } else {
        layout->setContentsMargins(0, 0, 0, 0);
        // Closing the window leaves the program running: it has no window of its own to end with.
        setAttribute(Qt::WA_QuitOnClose, false);
        // Escape is the popup's and the window's alike: keyPressEvent takes it.
        WindowKeys::closeOnKeys(*this, WindowKeys::Escape::ignored);
    }
    if (content != nullptr) {
        layout->addWidget(content);
        setWindowTitle(content->windowTitle());
        setAccessibleName(content->windowTitle());
        // The note wraps to the content's width instead of widening the window.
        if (content->minimumWidth() == content->maximumWidth()) {
            noteArea_->setFixedWidth(content->minimumWidth());
            warning_->setFixedWidth(content->minimumWidth());
        }
    }
}

PMKPanelWindow::Hold::Hold(PMKPanelWindow* window) : window_(window) {
    if (!window_) {
        return;
    }
    ++window_->holds_;
    // Qt closes every open popup when another window shows, and on Wayland a closed window's surface
    // takes every window made transient for it along: the dialog would close the moment it opened. A
    // popup hidden here keeps its surface's owner, and the dialog shows on its own.
    if (window_->kind_ == Kind::popup && window_->isVisible()) {
        window_->hide();
    }
}

PMKPanelWindow::Hold::~Hold() {
    if (window_ && --window_->holds_ == 0 && window_->disposed_) {
        // The dialog's event loop has returned: the deletion runs in the loop below it.
        window_->deleteLater();
    }
}

void PMKPanelWindow::dispose() {
    disposed_ = true;
    hide();
    // A deleteLater() posted while a dialog's loop runs is carried out by that loop, under the
    // dialog: the last hold deletes the window instead.
    if (holds_ == 0) {
        deleteLater();
    }
}

// The window's size follows through the layout's request (event()): the content's list gives way to the
// texts above it, within the screen.
void PMKPanelWindow::setNote(const QString& note) {
    note_->setText(note);
    noteArea_->setVisible(!note.isEmpty());
    fitNoteArea();
}

void PMKPanelWindow::fitNoteArea() {
    // As tall as the note wants at its width, and no less than three lines of it.
    const int width = noteArea_->minimumWidth() == noteArea_->maximumWidth()
                          ? noteArea_->minimumWidth()
                          : std::max(noteArea_->width(), 200);
    const int wanted = note_->heightForWidth(width);
    const int least = note_->fontMetrics().lineSpacing() * 3 + note_->contentsMargins().top() +
                      note_->contentsMargins().bottom();
    noteArea_->setMaximumHeight(std::max(wanted, 0));
    noteArea_->setMinimumHeight(std::min(least, std::max(wanted, 0)));
}

void PMKPanelWindow::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (noteArea_->minimumWidth() != noteArea_->maximumWidth()) {
        fitNoteArea();
    }
}

void PMKPanelWindow::setWarning(const QString& warning) {
    warningText_->setText(warning);
    warning_->setAccessibleDescription(warning);
    warning_->setVisible(!warning.isEmpty());
}

QSize PMKPanelWindow::fittingSize() const {
    QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    if (hasHeightForWidth()) {
        wanted.setHeight(std::max(heightForWidth(wanted.width()), minimumSizeHint().height()));
    }
    if (const QScreen* shown = screen(); shown != nullptr) {
        // A window's title bar and frame take some of the area too: its fixed size leaves room for them.
        const QSize decoration = kind_ == Kind::window ? QSize(4, 40) : QSize(0, 0);
        wanted = wanted.boundedTo(shown->availableGeometry().size() - decoration);
    }
    // The fixed size is the one fitted last, no floor for the next fitting.
    return minimumSize() == maximumSize() ? wanted : wanted.expandedTo(minimumSize());
}

bool PMKPanelWindow::event(QEvent* event) {
    const bool handled = QFrame::event(event);
    // The layout has taken the content's new wants: a changed wanted size is handed on once.
    if (event->type() == QEvent::LayoutRequest && isVisible() && contentDidChangeSize_) {
        const QSize wanted = fittingSize();
        if (wanted != lastWanted_) {
            lastWanted_ = wanted;
            const auto changed = contentDidChangeSize_;
            changed();
        }
    }
    return handled;
}

void PMKPanelWindow::reportDidHide() {
    if (didHide_) {
        // The callback may end this window's controller: it runs from a copy.
        const auto didHide = didHide_;
        didHide();
    }
}

void PMKPanelWindow::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    shown_.start();
}

void PMKPanelWindow::closeEvent(QCloseEvent* event) {
    // On Wayland the compositor ends a popup by itself (a click elsewhere): its closing always holds.
    if (kind_ == Kind::popup && !closedByKey_ && !closingPress_ && shown_.isValid() &&
        shown_.elapsed() < lateDeactivationMilliseconds &&
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        event->ignore();
        return;
    }
    QFrame::closeEvent(event);
    if (kind_ == Kind::window && event->isAccepted()) {
        reportDidHide();
    }
}

void PMKPanelWindow::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // A window also hides when it is minimised: only its closing counts.
    if (kind_ == Kind::popup) {
        reportDidHide();
    }
}

void PMKPanelWindow::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        closingPress_ = Press{event->button(), event->modifiers(), event->globalPosition().toPoint()};
    }
    // Closes the popup on a press outside it.
    QFrame::mousePressEvent(event);
    closingPress_.reset();
}

void PMKPanelWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        closedByKey_ = true;
        close();
        closedByKey_ = false;
        return;
    }
    QFrame::keyPressEvent(event);
}
