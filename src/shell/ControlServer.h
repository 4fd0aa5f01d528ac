#pragma once

#include "shell/ControlProtocol.h"

#include <QLocalServer>
#include <QObject>
#include <functional>

class QLocalSocket;

// The running instance's end of the control socket. It accepts connections
// of the same user only, reads one bounded request per connection, hands it
// to the handler and sends back the handler's answer. Anything else is
// dropped without an answer and journalled once per kind.
class TControlServer final : public QObject
{
    Q_OBJECT

public:
    // Returns an empty text when the request was carried out, else why not.
    using THandler = std::function<QString(const ControlProtocol::TRequest&)>;

    explicit TControlServer(THandler handler);
    ~TControlServer() override;

    // Listens in the control folder beside the lock file (made private to
    // the user first). The caller holds the lock, so a socket left there is
    // stale and replaced. False, with a journal line, when it cannot listen.
    bool Listen(const QString& lockFolder);
    QString SocketPath() const { return FServer.fullServerName(); }

private:
    void Accept();
    void Read(QLocalSocket* socket);
    void Refuse(QLocalSocket* socket, bool& journalled, const QString& reason);

    THandler FHandler;
    QLocalServer FServer;
    bool FStrangerJournalled = false;
    bool FBadRequestJournalled = false;
};
