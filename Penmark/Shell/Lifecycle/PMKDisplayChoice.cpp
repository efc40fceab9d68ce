#include "Penmark/Shell/Lifecycle/PMKDisplayChoice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <algorithm>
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

PMKDisplayChoice::PMKDisplayChoice(Probe xServerAnswers, Probe waylandAnswers, Probe pluginLoads)
    : xServerAnswers_(std::move(xServerAnswers)), waylandAnswers_(std::move(waylandAnswers)),
      pluginLoads_(std::move(pluginLoads)) {}

PMKDisplayChoice PMKDisplayChoice::probingConnections() {
    return PMKDisplayChoice(&PMKDisplayChoice::xServerAnswers, &PMKDisplayChoice::waylandSocketAnswers,
                            [](const QString& key) { return platformPluginLoads(key); });
}

PMKDisplayChoice::Choice PMKDisplayChoice::choose(const Environment& environment) const {
    const QStringList sessionOrder =
        environment.sessionType == wayland ? QStringList{wayland, xcb} : QStringList{xcb, wayland};
    const QStringList candidates = environment.qpaPlatform.isEmpty()
                                       ? sessionOrder
                                       : environment.qpaPlatform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList chosen;
    QStringList withoutPlugin;
    for (const QString& candidate : candidates) {
        const QString platform = candidate.trimmed();
        // A platform may carry options after a colon ("xcb:option").
        const QString name = platform.section(QLatin1Char(':'), 0, 0).toLower();
        if (name.isEmpty() || chosen.contains(platform) || !displayAnswers(name, environment)) {
            continue;
        }
        if (pluginLoads_ && !pluginLoads_(name)) {
            withoutPlugin << name;
            continue;
        }
        chosen << platform;
    }
    if (!chosen.isEmpty()) {
        return {chosen.join(QLatin1Char(';')), {}};
    }
    const auto answering = [&withoutPlugin](const QString& plugin) {
        return std::any_of(withoutPlugin.cbegin(), withoutPlugin.cend(), [&plugin](const QString& name) {
            return plugin == wayland ? isWayland(name) : name == plugin;
        });
    };
    const QString xServer =
        environment.display.isEmpty() ? QStringLiteral("DISPLAY is not set")
        : answering(xcb)              ? QStringLiteral("the X server at DISPLAY=") + environment.display +
                               QStringLiteral(" answers, but Qt's platform plugin \"xcb\" does not load")
                         : QStringLiteral("no X server answers at DISPLAY=") + environment.display;
    const QString compositor =
        environment.waylandDisplay.isEmpty() ? QStringLiteral("WAYLAND_DISPLAY is not set")
        : answering(wayland)
            ? QStringLiteral("the Wayland compositor at WAYLAND_DISPLAY=") + environment.waylandDisplay +
                  QStringLiteral(" answers, but Qt's platform plugin \"wayland\" does not load (package "
                                 "qt6-wayland)")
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

bool PMKDisplayChoice::displayAnswers(const QString& platform, const Environment& environment) const {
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

QStringList PMKDisplayChoice::platformPluginFolders() {
    QStringList folders;
    if (const QString platformPath = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
        !platformPath.isEmpty()) {
        folders << platformPath;
    }
    const QString platforms = QStringLiteral("/platforms");
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        folders << path + platforms;
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + platforms;
    // Before the application object exists, its folder is the program's.
    folders
        << QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2) +
               platforms;
    return folders;
}

bool PMKDisplayChoice::platformPluginLoads(const QString& key) {
    return platformPluginLoads(key, platformPluginFolders());
}

bool PMKDisplayChoice::platformPluginLoads(const QString& key, const QStringList& folders) {
    const QString platformInterface =
        QStringLiteral("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");
    for (const QString& folder : folders) {
        const QDir directory(folder);
        for (const QString& file : directory.entryList(QDir::Files | QDir::Readable)) {
            QPluginLoader plugin(directory.filePath(file));
            // The plugin's keys are read from the file without loading it.
            const QJsonObject metaData = plugin.metaData();
            if (!metaData.value(QStringLiteral("IID")).toString().startsWith(platformInterface)) {
                continue;
            }
            const QJsonArray keys =
                metaData.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("Keys")).toArray();
            const bool named = std::any_of(keys.cbegin(), keys.cend(), [&key](const QJsonValue& value) {
                return value.toString().compare(key, Qt::CaseInsensitive) == 0;
            });
            // Loaded, it is kept for Qt, which loads it again by the same path; a plugin whose libraries
            // are missing does not load.
            if (named && plugin.load()) {
                return true;
            }
        }
    }
    return false;
}
