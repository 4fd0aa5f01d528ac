// The freedesktop notification service on the session bus.

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace Platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kAction = QStringLiteral("default");

} // namespace

TDesktopNotifier::TDesktopNotifier(QObject* parent) : QObject(parent) {}

void TDesktopNotifier::Show(const QString& summary, const QString& body, const QString& actionLabel)
{
    // The session bus is joined at the first notification, not at start; the
    // action's signal is subscribed to before the first call goes out, so the
    // answer to it cannot be missed.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Q_EMIT Failed(QStringLiteral("pas de bus de session"));
        return;
    }
    if (!FListening)
        FListening = bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                 SLOT(OnActionInvoked(uint, QString)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Servers read markup in the body: escaped, "<" and "&" show as typed.
    call << QStringLiteral("Notavo") << FId << QString() << summary << body.toHtmlEscaped()
         << QStringList{kAction, actionLabel} << QVariantMap() << qint32(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                finished->deleteLater();
                if (reply.isError())
                    Q_EMIT Failed(reply.error().message());
                else
                    FId = reply.value();
            });
}

void TDesktopNotifier::OnActionInvoked(uint id, const QString& action)
{
    if (id != 0 && id == FId && action == kAction)
        Q_EMIT ActionInvoked();
}

} // namespace Platform
