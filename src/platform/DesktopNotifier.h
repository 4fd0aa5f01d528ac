#pragma once

#include <QObject>
#include <QString>

namespace Platform {

// The program's one desktop notification: each Show replaces the one shown
// before instead of adding another. Every call returns at once; the answers
// of the notification service arrive later on the event loop. The session bus
// is joined at the first Show.
class TDesktopNotifier final : public QObject
{
    Q_OBJECT

public:
    explicit TDesktopNotifier(QObject* parent = nullptr);

    // Shows the notification with one action. The body is plain text.
    void Show(const QString& summary, const QString& body, const QString& actionLabel);
    // The service's number of the notification shown last; 0 before.
    uint Id() const { return FId; }

Q_SIGNALS:
    // The user chose the action of the notification shown last.
    void ActionInvoked();
    // No notification service could show it; the reason, for the journal.
    void Failed(const QString& reason);

private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& action);

private:
    uint FId = 0;
    bool FListening = false;
};

} // namespace Platform
