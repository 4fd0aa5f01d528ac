#include "shell/ControlServer.h"

#include "services/Journal.h"

#include <QLocalSocket>
#include <QTimer>
#include <algorithm>

namespace {

void JournalOnce(bool& journalled, const QString& reason)
{
    if (!journalled)
        WriteJournal(QStringLiteral("Commandes : refusé (") + reason + QLatin1Char(')'));
    journalled = true;
}

} // namespace

std::unique_ptr<Platform::TControlListener> OpenControlSocket(const QString& lockFolder)
{
    const QString folder = ControlProtocol::ControlFolder(lockFolder);
    const QString path = ControlProtocol::SocketPath(lockFolder);
    QString reason;
    if (Platform::MakePrivateFolder(folder)) {
        auto listener = std::make_unique<Platform::TControlListener>(path);
        if (listener->Listening())
            return listener;
        reason = listener->Error();
    } else {
        reason = folder + QStringLiteral(" n'est pas un dossier privé de l'utilisateur");
    }
    WriteJournal(QStringLiteral("Commandes : écoute impossible sur ") + path +
                 QStringLiteral(" : ") + reason);
    return nullptr;
}

TControlServer::TControlServer(Platform::TControlListener& listener, THandler handler,
                               std::chrono::milliseconds silenceLimit)
    : FListener(listener), FHandler(std::move(handler)), FSilenceLimit(silenceLimit),
      FNotifier(listener.Descriptor(), QSocketNotifier::Read)
{
    connect(&FNotifier, &QSocketNotifier::activated, this, &TControlServer::Accept);
}

void TControlServer::Accept()
{
    using Platform::TControlListener;
    const QString noDescriptor = QStringLiteral("plus de descripteur de fichier libre");
    for (;;) {
        const TControlListener::TAccepted accepted = FListener.Accept();
        switch (accepted.Result) {
        case TControlListener::TAccept::None:
            return;
        case TControlListener::TAccept::OutOfDescriptors:
            if (DropOldestWaiting(FNoDescriptorJournalled, noDescriptor))
                continue;
            if (!FListener.DropWaiting())
                return;
            JournalOnce(FNoDescriptorJournalled, noDescriptor);
            continue;
        case TControlListener::TAccept::Accepted:
            if (WaitingCount() >= kMaxWaiting)
                DropOldestWaiting(FTooManyJournalled,
                                  QStringLiteral("trop de connexions en attente"));
            Take(accepted.Descriptor);
            continue;
        }
    }
}

void TControlServer::Take(qintptr descriptor)
{
    auto* socket = new QLocalSocket(this);
    socket->setSocketDescriptor(descriptor);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!Platform::PeerIsSameUser(descriptor)) {
        Refuse(socket, FStrangerJournalled, QStringLiteral("connexion d'un autre utilisateur"));
        return;
    }
    FWaiting.emplace_back(socket);
    socket->setReadBufferSize(ControlProtocol::kMaxRequest);
    QTimer::singleShot(FSilenceLimit, socket, [this, socket] {
        // A request that came while the program was busy is read, not dropped.
        if (IsWaiting(socket))
            socket->waitForReadyRead(0);
        if (IsWaiting(socket)) {
            std::erase(FWaiting, socket);
            socket->abort();
        }
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    Read(socket);
}

void TControlServer::Read(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= ControlProtocol::kMaxRequest)
            Refuse(socket, FBadRequestJournalled, QStringLiteral("requête trop longue"));
        return;
    }
    std::erase(FWaiting, socket);
    QByteArray line = socket->readLine(ControlProtocol::kMaxRequest + 1);
    const bool whole = line.endsWith('\n');
    line.chop(1);
    const auto request = ControlProtocol::DecodeRequest(line);
    if (!whole || !request || socket->bytesAvailable() > 0) {
        Refuse(socket, FBadRequestJournalled, QStringLiteral("requête inconnue"));
        return;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    Answer(socket, *request);
}

void TControlServer::Answer(QLocalSocket* socket, const ControlProtocol::TRequest& request)
{
    const auto kept =
        std::find_if(FKeptAnswers.begin(), FKeptAnswers.end(),
                     [&request](const auto& entry) { return entry.first == request.Id; });
    if (!request.Id.isEmpty() && kept != FKeptAnswers.end()) {
        socket->write(kept->second);
        socket->disconnectFromServer();
        return;
    }
    // The handler may open a box whose loop ends the connection meanwhile,
    // or answer once a round is over.
    const QPointer<QLocalSocket> guard(socket);
    const QPointer<TControlServer> server(this);
    FHandler(request, [guard, server, id = request.Id](const ControlProtocol::TAnswer& reply) {
        const QByteArray answer = ControlProtocol::EncodeAnswer(reply);
        if (server && !id.isEmpty()) {
            server->FKeptAnswers.emplace_back(id, answer);
            if (server->FKeptAnswers.size() > kKeptAnswers)
                server->FKeptAnswers.pop_front();
        }
        if (!guard)
            return;
        guard->write(answer);
        guard->disconnectFromServer();
    });
}

bool TControlServer::IsWaiting(const QLocalSocket* socket) const
{
    return std::find(FWaiting.begin(), FWaiting.end(), socket) != FWaiting.end();
}

bool TControlServer::DropOldestWaiting(bool& journalled, const QString& reason)
{
    while (!FWaiting.empty()) {
        const QPointer<QLocalSocket> oldest = FWaiting.front();
        FWaiting.pop_front();
        if (oldest) {
            Refuse(oldest, journalled, reason);
            return true;
        }
    }
    return false;
}

void TControlServer::Refuse(QLocalSocket* socket, bool& journalled, const QString& reason)
{
    std::erase(FWaiting, socket);
    disconnect(socket, nullptr, this, nullptr);
    // Closed first, so that the journal has a descriptor even when none was left.
    socket->abort();
    socket->deleteLater();
    JournalOnce(journalled, reason);
}

std::size_t TControlServer::WaitingCount()
{
    std::erase_if(FWaiting, [](const QPointer<QLocalSocket>& socket) { return socket.isNull(); });
    return FWaiting.size();
}
