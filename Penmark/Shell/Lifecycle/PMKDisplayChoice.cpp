#include "Penmark/Shell/Lifecycle/PMKDisplayChoice.h"

#include <QFile>
#include <QStringList>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

const QString xcb = QStringLiteral("xcb");
const QString wayland = QStringLiteral("wayland");

bool isWayland(const QString& platform) {
    return platform == wayland || platform.startsWith(wayland + QLatin1Char('-'));
}

} // namespace

PMKDisplayChoice::Environment PMKDisplayChoice::Environment::current() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_RUNTIME_DIR"),
            qEnvironmentVariable("XDG_SESSION_TYPE")};
}

PMKDisplayChoice::PMKDisplayChoice(Probe xServerAnswers, Probe waylandAnswers)
    : xServerAnswers_(std::move(xServerAnswers)), waylandAnswers_(std::move(waylandAnswers)) {}

PMKDisplayChoice PMKDisplayChoice::probingConnections() {
    return PMKDisplayChoice(&PMKDisplayChoice::xServerAnswers, &PMKDisplayChoice::waylandSocketAnswers);
}

PMKDisplayChoice::Choice PMKDisplayChoice::choose(const Environment& environment) const {
    const QStringList sessionOrder =
        environment.sessionType == wayland ? QStringList{wayland, xcb} : QStringList{xcb, wayland};
    const QStringList candidates = environment.qpaPlatform.isEmpty()
                                       ? sessionOrder
                                       : environment.qpaPlatform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& candidate : candidates) {
        const QString platform = candidate.trimmed();
        if (!platform.isEmpty() && canStartOn(platform, environment)) {
            return {platform, {}};
        }
    }
    const QString xServer = environment.display.isEmpty()
                                ? QStringLiteral("DISPLAY is not set")
                                : QStringLiteral("no X server answers at DISPLAY=") + environment.display;
    const QString compositor = environment.waylandDisplay.isEmpty()
                                   ? QStringLiteral("WAYLAND_DISPLAY is not set")
                                   : QStringLiteral("no Wayland compositor answers at WAYLAND_DISPLAY=") +
                                         environment.waylandDisplay;
    QString failure = QStringLiteral("Penmark cannot start without a display: ") + xServer +
                      QStringLiteral("; ") + compositor + QLatin1Char('.');
    if (!environment.qpaPlatform.isEmpty()) {
        failure +=
            QStringLiteral(" QT_QPA_PLATFORM=") + environment.qpaPlatform + QStringLiteral(" was asked for.");
    }
    // One line, whatever the variables hold.
    failure.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return {{}, failure};
}

bool PMKDisplayChoice::canStartOn(const QString& platformEntry, const Environment& environment) const {
    // A platform may carry options after a colon ("xcb:option").
    const QString platform = platformEntry.section(QLatin1Char(':'), 0, 0);
    if (platform == xcb) {
        return !environment.display.isEmpty() && xServerAnswers_ && xServerAnswers_(environment.display);
    }
    if (isWayland(platform)) {
        const QString socket = waylandSocketPath(environment);
        return !socket.isEmpty() && waylandAnswers_ && waylandAnswers_(socket);
    }
    // Platforms that need no display server (offscreen, minimal and the like) start anywhere.
    return true;
}

QString PMKDisplayChoice::waylandSocketPath(const Environment& environment) {
    if (environment.waylandDisplay.isEmpty()) {
        return {};
    }
    if (environment.waylandDisplay.startsWith(QLatin1Char('/'))) {
        return environment.waylandDisplay;
    }
    if (environment.runtimeFolder.isEmpty()) {
        return {};
    }
    return environment.runtimeFolder + QLatin1Char('/') + environment.waylandDisplay;
}

bool PMKDisplayChoice::xServerAnswers(const QString& display) {
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool PMKDisplayChoice::waylandSocketAnswers(const QString& socketPath) {
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address{};
    if (path.size() >= qsizetype(sizeof(address.sun_path))) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}
