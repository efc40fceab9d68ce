#include "Platform/Workspace/X11/X11Workspace.h"

#include "Platform/Workspace/DesktopEntryReader.h"

#include <QCoreApplication>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <spdlog/spdlog.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Bounds for what other programs put in their windows' properties.
constexpr std::uint32_t maximumStringWords = 1024;      // 4 KiB of text
constexpr std::uint32_t maximumListWords = 16 * 1024;   // window lists
constexpr std::uint32_t maximumIconWords = 1024 * 1024; // 4 MiB of icon pixels
constexpr std::uint32_t maximumIconSide = 1024;

template <typename T> struct FreeDeleter {
    void operator()(T* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

} // namespace

struct X11Workspace::Atoms {
    xcb_atom_t activeWindow = XCB_ATOM_NONE;
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t windowType = XCB_ATOM_NONE;
    xcb_atom_t windowTypeNormal = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t stateSkipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t pid = XCB_ATOM_NONE;
    xcb_atom_t icon = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    xcb_atom_t gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t kdeDesktopFile = XCB_ATOM_NONE;

    explicit Atoms(xcb_connection_t* connection) {
        const std::vector<std::pair<xcb_atom_t*, const char*>> names{
            {&activeWindow, "_NET_ACTIVE_WINDOW"},
            {&clientList, "_NET_CLIENT_LIST"},
            {&windowType, "_NET_WM_WINDOW_TYPE"},
            {&windowTypeNormal, "_NET_WM_WINDOW_TYPE_NORMAL"},
            {&state, "_NET_WM_STATE"},
            {&stateSkipTaskbar, "_NET_WM_STATE_SKIP_TASKBAR"},
            {&pid, "_NET_WM_PID"},
            {&icon, "_NET_WM_ICON"},
            {&utf8String, "UTF8_STRING"},
            {&gtkApplicationId, "_GTK_APPLICATION_ID"},
            {&kdeDesktopFile, "_KDE_NET_WM_DESKTOP_FILE"},
        };
        std::vector<xcb_intern_atom_cookie_t> cookies;
        for (const auto& [atom, name] : names) {
            cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(strlen(name)), name));
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
            *names[i].first = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
    }
};

namespace {

Reply<xcb_get_property_reply_t> getProperty(xcb_connection_t* connection, std::uint32_t window,
                                            xcb_atom_t property, xcb_atom_t type,
                                            std::uint32_t maximumWords) {
    if (connection == nullptr || window == 0 || property == XCB_ATOM_NONE) {
        return nullptr;
    }
    const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, maximumWords);
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(connection, cookie, nullptr));
}

QByteArray propertyBytes(xcb_connection_t* connection, std::uint32_t window, xcb_atom_t property,
                         xcb_atom_t type) {
    const auto reply = getProperty(connection, window, property, type, maximumStringWords);
    if (!reply || reply->format != 8) {
        return {};
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::vector<std::uint32_t> propertyWords(xcb_connection_t* connection, std::uint32_t window,
                                         xcb_atom_t property, xcb_atom_t type, std::uint32_t maximumWords) {
    const auto reply = getProperty(connection, window, property, type, maximumWords);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* words = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(words, words + xcb_get_property_value_length(reply.get()) / 4);
}

// The largest picture in a _NET_WM_ICON value (width, height, then ARGB pixels, repeated).
QImage largestIcon(const std::vector<std::uint32_t>& words) {
    QImage best;
    std::size_t at = 0;
    while (at + 2 <= words.size()) {
        const std::uint32_t width = words[at];
        const std::uint32_t height = words[at + 1];
        at += 2;
        if (width == 0 || height == 0 || width > maximumIconSide || height > maximumIconSide ||
            std::size_t{width} * height > words.size() - at) {
            break;
        }
        if (best.isNull() || width * height > static_cast<std::uint32_t>(best.width() * best.height())) {
            QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
            for (std::uint32_t y = 0; y < height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
                for (std::uint32_t x = 0; x < width; ++x) {
                    line[x] = words[at + std::size_t{y} * width + x];
                }
            }
            best = image;
        }
        at += std::size_t{width} * height;
    }
    return best;
}

} // namespace

X11Workspace::X11Workspace(QString displayName, std::unique_ptr<DesktopApplicationIndex> applications,
                           std::chrono::milliseconds retryInterval)
    : displayName_(std::move(displayName)),
      applications_(applications ? std::move(applications) : std::make_unique<DesktopApplicationIndex>()) {
    retryTimer_.setInterval(retryInterval);
    QObject::connect(&retryTimer_, &QTimer::timeout, &context_, [this] {
        if (connectToServer()) {
            retryTimer_.stop();
        }
    });
    if (!connectToServer()) {
        retryTimer_.start();
    }
}

X11Workspace::~X11Workspace() = default;

bool X11Workspace::isConnected() const {
    return connection_.isOpen() && xcb_connection_has_error(connection_.get()) == 0;
}

bool X11Workspace::connectToServer() {
    const QByteArray name = displayName_.toLocal8Bit();
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        if (!retryTimer_.isActive()) {
            spdlog::warn("workspace: cannot connect to the X server");
        }
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    root_ = screens.data->root;
    atoms_ = std::make_unique<Atoms>(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection);
    connection_.adopt(connection, &context_, [this] { readEvents(); });
    updateActiveWindow();
    return true;
}

void X11Workspace::readEvents() const {
    if (!connection_.isOpen()) {
        return;
    }
    bool activeChanged = false;
    bool clientsChanged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_.get())) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            activeChanged = activeChanged || notify->atom == atoms_->activeWindow;
            clientsChanged = clientsChanged || notify->atom == atoms_->clientList;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(connection_.get()) != 0) {
        spdlog::warn("workspace: the connection to the X server was lost");
        connection_.close();
        frontmost_.reset();
        activeWindow_ = 0;
        applicationsByWindow_.clear(); // window numbers mean nothing on the next server
        retryTimer_.start();
        return;
    }
    if (clientsChanged) {
        forgetClosedWindows();
    }
    if (activeChanged) {
        updateActiveWindow();
    }
}

void X11Workspace::updateActiveWindow() const {
    const auto words = propertyWords(connection_.get(), root_, atoms_->activeWindow, XCB_ATOM_WINDOW, 1);
    activeWindow_ = words.empty() ? 0 : words.front();
    frontmost_ = applicationOfWindow(activeWindow_);
}

void X11Workspace::forgetClosedWindows() const {
    const auto clients =
        propertyWords(connection_.get(), root_, atoms_->clientList, XCB_ATOM_WINDOW, maximumListWords);
    const QSet<Window> open(clients.begin(), clients.end());
    for (auto it = applicationsByWindow_.begin(); it != applicationsByWindow_.end();) {
        it = open.contains(it.key()) ? std::next(it) : applicationsByWindow_.erase(it);
    }
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() const {
    readEvents(); // what has arrived already, without a round trip
    return frontmost_;
}

QList<RunningApplication> X11Workspace::runningApplications() const {
    readEvents();
    QList<RunningApplication> running;
    QSet<QString> seen;
    if (!connection_.isOpen()) {
        return running;
    }
    const auto clients =
        propertyWords(connection_.get(), root_, atoms_->clientList, XCB_ATOM_WINDOW, maximumListWords);
    for (const Window window : clients) {
        if (!isRegularWindow(window)) {
            continue;
        }
        const auto application = applicationOfWindow(window);
        if (application && !seen.contains(application->safeIdentifierFallback())) {
            seen.insert(application->safeIdentifierFallback());
            running << *application;
        }
    }
    return running;
}

IconImage X11Workspace::iconForFile(const QString& path) const {
    const auto entry = DesktopEntryReader::read(path);
    return entry ? applications_->iconForEntry(*entry) : IconImage();
}

std::optional<RunningApplication> X11Workspace::applicationOfWindow(Window window) const {
    if (window == 0 || !connection_.isOpen()) {
        return std::nullopt;
    }
    const auto cached = applicationsByWindow_.constFind(window);
    if (cached != applicationsByWindow_.cend()) {
        return *cached;
    }
    const auto pid = propertyWords(connection_.get(), window, atoms_->pid, XCB_ATOM_CARDINAL, 1);
    const std::uint32_t processIdentifier = pid.empty() ? 0 : pid.front();
    if (processIdentifier == static_cast<std::uint32_t>(QCoreApplication::applicationPid())) {
        return std::nullopt; // one of this program's own windows
    }
    RunningApplication application = describeWindow(window, processIdentifier);
    if (application.safeIdentifierFallback().isEmpty()) {
        return std::nullopt;
    }
    applicationsByWindow_.insert(window, application);
    return application;
}

RunningApplication X11Workspace::describeWindow(Window window, std::uint32_t processIdentifier) const {
    RunningApplication application;
    application.processIdentifier = processIdentifier;

    std::optional<DesktopEntry> entry;
    for (const xcb_atom_t property : {atoms_->gtkApplicationId, atoms_->kdeDesktopFile}) {
        if (!entry) {
            // An id, or (from some programs) the desktop file's name or path.
            QString id = QString::fromUtf8(propertyBytes(connection_.get(), window, property, XCB_ATOM_ANY))
                             .section(u'/', -1);
            if (id.endsWith(QStringLiteral(".desktop"))) {
                id.chop(8);
            }
            entry = applications_->entryForId(id);
        }
    }
    // WM_CLASS holds the instance and the class (Latin-1), each ended by a zero byte.
    const QList<QByteArray> wmClass =
        propertyBytes(connection_.get(), window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
    const QString instance = QString::fromLatin1(wmClass.value(0));
    const QString windowClass = QString::fromLatin1(wmClass.value(1));
    if (!entry) {
        entry = applications_->entryForWindowClass(windowClass, instance);
    }

    if (entry) {
        application.bundleIdentifier = entry->id;
        application.localizedName = entry->localizedName.isEmpty() ? entry->id : entry->localizedName;
        application.icon = applications_->iconForEntry(*entry);
    } else {
        const QString fallback = windowClass.isEmpty() ? instance : windowClass;
        if (!fallback.isEmpty()) {
            application.bundleIdentifier = fallback;
        }
        application.localizedName = fallback;
    }
    if (application.icon.isNull()) {
        const QImage icon = largestIcon(
            propertyWords(connection_.get(), window, atoms_->icon, XCB_ATOM_CARDINAL, maximumIconWords));
        if (!icon.isNull()) {
            application.icon = IconImage(icon);
        }
    }
    application.activationPolicy = ActivationPolicy::Regular;
    return application;
}

bool X11Workspace::isRegularWindow(Window window) const {
    const auto types = propertyWords(connection_.get(), window, atoms_->windowType, XCB_ATOM_ATOM, 64);
    if (!types.empty() && types.front() != atoms_->windowTypeNormal) {
        return false;
    }
    const auto states = propertyWords(connection_.get(), window, atoms_->state, XCB_ATOM_ATOM, 64);
    return std::find(states.begin(), states.end(), atoms_->stateSkipTaskbar) == states.end();
}
