#include "shell/ControlServer.h"

#include "platform/ControlChannel.h"
#include "services/Journal.h"

#include <QFile>
#include <QLocalSocket>
#include <QTimer>

namespace {

// A connection that has not sent its request by then is dropped.
constexpr int kRequestTimeoutMs = 5000;

} // namespace

TControlServer::TControlServer(THandler handler) : FHandler(std::move(handler))
{
    connect(&FServer, &QLocalServer::newConnection, this, &TControlServer::Accept);
}

TControlServer::~TControlServer()
{
    const QString path = FServer.fullServerName();
    FServer.close();
    if (!path.isEmpty())
        QFile::remove(path);
}

bool TControlServer::Listen(const QString& lockFolder)
{
    const QString folder = ControlProtocol::ControlFolder(lockFolder);
    const QString path = ControlProtocol::SocketPath(lockFolder);
    QString reason;
    if (!Platform::MakePrivateFolder(folder)) {
        reason = folder + QStringLiteral(" n'est pas un dossier privé de l'utilisateur");
    } else {
        QLocalServer::removeServer(path);
        if (FServer.listen(path)) {
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            return true;
        }
        reason = FServer.errorString();
    }
    WriteJournal(QStringLiteral("Commandes : écoute impossible sur ") + path +
                 QStringLiteral(" : ") + reason);
    return false;
}

void TControlServer::Accept()
{
    while (QLocalSocket* socket = FServer.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!Platform::PeerIsSameUser(socket->socketDescriptor())) {
            Refuse(socket, FStrangerJournalled, QStringLiteral("connexion d'un autre utilisateur"));
            continue;
        }
        socket->setReadBufferSize(ControlProtocol::kMaxRequest);
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        Read(socket);
    }
}

void TControlServer::Read(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= ControlProtocol::kMaxRequest)
            Refuse(socket, FBadRequestJournalled, QStringLiteral("requête trop longue"));
        return;
    }
    QByteArray line = socket->readLine(ControlProtocol::kMaxRequest + 1);
    const bool whole = line.endsWith('\n');
    line.chop(1);
    const auto request = ControlProtocol::DecodeRequest(line);
    if (!whole || !request || socket->bytesAvailable() > 0) {
        Refuse(socket, FBadRequestJournalled, QStringLiteral("requête inconnue"));
        return;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(ControlProtocol::EncodeAnswer(FHandler(*request)));
    socket->disconnectFromServer();
}

void TControlServer::Refuse(QLocalSocket* socket, bool& journalled, const QString& reason)
{
    if (!journalled)
        WriteJournal(QStringLiteral("Commandes : refusé (") + reason + QLatin1Char(')'));
    journalled = true;
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    socket->deleteLater();
}
