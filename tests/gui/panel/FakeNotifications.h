/*
 * Stands in for the desktop's notification daemon during a test. The constructor claims the
 * well-known name on the session bus, calls to Notify then land in Calls, and InvokeAction plays
 * the user's click by sending the signal back. Calls arrive through the event loop, so a test has
 * to let events run before it reads Calls.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <vector>

// A notification service of the test's own, on a connection of its own to
// the session bus: it records every Notify and can send ActionInvoked.
class TFakeNotifications final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct TCall
    {
        QString AppName;
        uint ReplacesId;
        QString Summary;
        QString Body;
        QStringList Actions;
    };

    TFakeNotifications()
        : FBus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                             QStringLiteral("fake-notifications")))
    {
        FBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                            QDBusConnection::ExportAllSlots);
        // The object is exported before the name is claimed, so a client that sees the name can
        // already call it. Registered stays false when another service holds the name.
        Registered = FBus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~TFakeNotifications() override
    {
        FBus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        FBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    }

    void InvokeAction(uint id, const QString& action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
        signal << id << action;
        FBus.send(signal);
    }

    bool Registered = false;
    std::vector<TCall> Calls;

public Q_SLOTS:
    // Qt derives the D-Bus signature from these parameter types, so the unused ones must stay for
    // calls to match.
    uint Notify(const QString& appName, uint replacesId, const QString& /*icon*/,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& /*hints*/, int /*timeout*/)
    {
        Calls.push_back({appName, replacesId, summary, body, actions});
        // A replaced notification keeps its id (7 gives 7); a new one, with 0, gets 42.
        return replacesId != 0 ? replacesId : 42;
    }

private:
    QDBusConnection FBus;
};
