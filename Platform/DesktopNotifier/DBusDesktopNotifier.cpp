#include "Platform/DesktopNotifier/DBusDesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>

namespace {

// The urgencies of the desktop notifications' hints.
constexpr uchar normalUrgency = 1;
constexpr uchar criticalUrgency = 2;
// The service's own choice of how long a message stays.
constexpr int defaultTimeout = -1;
constexpr int replyTimeoutMs = 10000;

} // namespace

DBusDesktopNotifier::DBusDesktopNotifier(QDBusConnection bus, QString applicationName, QString applicationId)
    : bus_(std::move(bus)), applicationName_(std::move(applicationName)),
      applicationId_(std::move(applicationId)) {}

void DBusDesktopNotifier::show(const Message& message, Done done) {
    if (!bus_.isConnected()) {
        if (done) {
            done(QStringLiteral("no session bus (%1)").arg(bus_.lastError().message()));
        }
        return;
    }
    if (bodyMarkup_) {
        notify(message, std::move(done));
        return;
    }
    call(QStringLiteral("GetCapabilities"), {},
         [this, message, done = std::move(done)](const QDBusMessage& reply, const QString& error) {
             if (!error.isEmpty()) {
                 if (done) {
                     done(error);
                 }
                 return;
             }
             bodyMarkup_ = reply.arguments().value(0).toStringList().contains(QStringLiteral("body-markup"));
             notify(message, done);
         });
}

void DBusDesktopNotifier::notify(const Message& message, Done done) {
    const QString body = *bodyMarkup_ ? message.body.toHtmlEscaped() : message.body;
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(message.critical ? criticalUrgency : normalUrgency)},
        {QStringLiteral("desktop-entry"), applicationId_}};
    call(QStringLiteral("Notify"),
         {applicationName_, shownId_, applicationId_, message.summary, body, QStringList(), hints,
          defaultTimeout},
         [this, done = std::move(done)](const QDBusMessage& reply, const QString& error) {
             if (error.isEmpty()) {
                 shownId_ = reply.arguments().value(0).toUInt();
             }
             if (done) {
                 done(error);
             }
         });
}

void DBusDesktopNotifier::call(
    const QString& method, const QVariantList& arguments,
    std::function<void(const QDBusMessage& reply, const QString& error)> answered) {
    QDBusMessage message = QDBusMessage::createMethodCall(service, objectPath, service, method);
    message.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, replyTimeoutMs), &context_);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &context_,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         const QDBusMessage reply = finished->reply();
                         if (reply.type() == QDBusMessage::ErrorMessage) {
                             answered(reply, reply.errorMessage().isEmpty() ? reply.errorName()
                                                                            : reply.errorMessage());
                             return;
                         }
                         answered(reply, {});
                     });
}
