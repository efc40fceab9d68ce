// penmark-inputd: reads the keyboards and pointers and tells the user of the seat's active, unlocked
// session only what kind of key or button was released, so that Penmark can count words on Wayland.
#include "CategoryServer.h"
#include "InputDeviceWatcher.h"
#include "SeatSessionWatcher.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <csignal>
#include <cstdio>
#include <spdlog/spdlog.h>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("penmark-inputd"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PENMARK_INPUTD_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tells Penmark on Wayland which kind of key was released (a word's end, another character, a mouse "
        "button), and nothing else, for the user of the active unlocked session."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption socketOption(QStringLiteral("socket"),
                                          QStringLiteral("The socket to serve at (default: %1).")
                                              .arg(QStringLiteral("/run/penmark-inputd/socket")),
                                          QStringLiteral("path"),
                                          QStringLiteral("/run/penmark-inputd/socket"));
    const QCommandLineOption deviceOption(
        QStringLiteral("device"),
        QStringLiteral(
            "Read only this event device or recording of one, instead of every keyboard and pointer "
            "found (repeatable)."),
        QStringLiteral("path"));
    parser.addOption(socketOption);
    parser.addOption(deviceOption);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "penmark-inputd: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        parser.showHelp(0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        parser.showVersion();
    }
    // A client that goes away mid-write must not end the service.
    std::signal(SIGPIPE, SIG_IGN);

    CategoryServer server;
    if (!server.listen(parser.value(socketOption))) {
        return 1;
    }
    SeatSessionWatcher session(QDBusConnection::systemBus());
    // The user of a locked session, and of the seat's other sessions, may connect and wait, so that counting
    // resumes the moment the session unlocks or comes back to the front. The allowed user first: at an
    // unlock or a switch back the waiting connections are served before anyone stops waiting.
    const auto follow = [&] {
        server.setAllowedUser(session.allowedUser());
        server.setWaitingUsers(session.waitingUsers());
    };
    follow();
    QObject::connect(&session, &SeatSessionWatcher::allowedUserChanged, &server, follow);

    InputDeviceWatcher devices;
    // The devices are read all the time, so that nothing typed while nobody may receive it (a locked
    // session, another user's turn) waits to be sent later: what is read then is dropped here at once.
    QObject::connect(&devices, &InputDeviceWatcher::released, &server, [&](KeyCategory category) {
        if (session.allowedUser()) {
            server.send(category);
        }
    });
    const QStringList chosen = parser.values(deviceOption);
    if (chosen.isEmpty()) {
        if (!devices.start()) {
            return 1;
        }
    } else {
        for (const QString& path : chosen) {
            devices.addDevice(path);
        }
    }
    spdlog::info("penmark-inputd serves at {}", parser.value(socketOption).toStdString());
    return QCoreApplication::exec();
}
