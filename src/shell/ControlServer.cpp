/*
 * Takes connections from the listener, waits for one request line on each and passes it to the
 * handler. A connection goes from Accept through Take into FWaiting, leaves that list in Read once
 * its line is complete, and gets its reply from Answer. Refuse is the way out for the unwanted
 * ones. Connections delete themselves and the handler may run an event loop, so what outlives a
 * call is held by QPointer and checked again before use.
 */
#include "shell/ControlServer.h"

#include "services/Journal.h"
#include "shell/ControlConnection.h"

#include <QTimer>
#include <algorithm>

namespace {

void JournalOnce(bool& journalled, const QString& reason)
{
    // The flag stays set as long as the server lives, so repeated refusals of one kind cannot fill
    // the journal.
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
    // Goes on until nothing is pending, so one activation of the notifier serves a whole burst of
    // connections.
    for (;;) {
        const TControlListener::TAccepted accepted = FListener.Accept();
        switch (accepted.Result) {
        case TControlListener::TAccept::None:
            return;
        case TControlListener::TAccept::OutOfDescriptors:
            // Closing a waiting connection frees a descriptor for the next try. When none waits,
            // the pending connection itself is dropped; if even that fails, control goes back to
            // the event loop instead of spinning here.
            if (DropOldestWaiting(FNoDescriptorJournalled, noDescriptor))
                continue;
            if (!FListener.DropWaiting())
                return;
            JournalOnce(FNoDescriptorJournalled, noDescriptor);
            continue;
        case TControlListener::TAccept::Accepted:
            // With 64 waiting, one is dropped first, so the new one brings the count back to 64
            // and not to 65.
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
    // The connection owns the descriptor from here on, so refusing a stranger closes it too.
    auto* connection = new TControlConnection(descriptor, ControlProtocol::kMaxRequest, this);
    if (!Platform::PeerIsSameUser(descriptor)) {
        Refuse(connection, FStrangerJournalled, QStringLiteral("connexion d'un autre utilisateur"));
        return;
    }
    FWaiting.emplace_back(connection);
    // The connection is the timer's context, so the call is cancelled if it is destroyed first.
    QTimer::singleShot(FSilenceLimit, connection, [this, connection] {
        // A request that came while the program was busy is read, not dropped.
        if (IsWaiting(connection))
            connection->Receive();
        // Asked again because Receive may just have read a complete request, which takes the
        // connection off the list.
        if (IsWaiting(connection)) {
            std::erase(FWaiting, connection);
            connection->Abort();
        }
    });
    connect(connection, &TControlConnection::Arrived, this,
            [this, connection] { Read(connection); });
    // Must follow the connect above, or the Arrived for bytes that are already there would be
    // missed.
    connection->Receive();
}

void TControlServer::Read(TControlConnection* connection)
{
    const QByteArray& received = connection->Received();
    const qsizetype end = received.indexOf('\n');
    if (end < 0) {
        if (received.size() >= ControlProtocol::kMaxRequest)
            Refuse(connection, FBadRequestJournalled, QStringLiteral("requête trop longue"));
        return;
    }
    // Once off the list, the connection can no longer be closed by the silence timer or to make
    // room while the handler works.
    std::erase(FWaiting, connection);
    const auto request = ControlProtocol::DecodeRequest(received.left(end));
    // One request per connection: "show\n" has its line end at 4 and a size of 5 and passes, while
    // "show\nhide\n" is refused.
    if (!request || end + 1 < received.size()) {
        Refuse(connection, FBadRequestJournalled, QStringLiteral("requête inconnue"));
        return;
    }
    disconnect(connection, &TControlConnection::Arrived, this, nullptr);
    connection->StopReceiving();
    Answer(connection, *request);
}

void TControlServer::Answer(TControlConnection* connection,
                            const ControlProtocol::TRequest& request)
{
    // A repeated id gets the stored bytes and does not reach the handler. Only finished answers
    // are found here, since the entry is added when the reply is made.
    const auto kept =
        std::find_if(FKeptAnswers.begin(), FKeptAnswers.end(),
                     [&request](const auto& entry) { return entry.first == request.Id; });
    if (!request.Id.isEmpty() && kept != FKeptAnswers.end()) {
        connection->Finish(kept->second);
        return;
    }
    // The handler may open a box whose loop ends the connection meanwhile,
    // or answer once a round is over.
    const QPointer<TControlConnection> guard(connection);
    const QPointer<TControlServer> server(this);
    FHandler(request, [guard, server, id = request.Id](const ControlProtocol::TAnswer& reply) {
        const QByteArray answer = ControlProtocol::EncodeAnswer(reply);
        // Kept even when the connection is gone, since that is when the caller may ask again with
        // the same id.
        if (server && !id.isEmpty()) {
            server->FKeptAnswers.emplace_back(id, answer);
            // The 65th answer pushes out the oldest, whose id would then count as new.
            if (server->FKeptAnswers.size() > kKeptAnswers)
                server->FKeptAnswers.pop_front();
        }
        if (guard)
            guard->Finish(answer);
    });
}

bool TControlServer::IsWaiting(const TControlConnection* connection) const
{
    return std::find(FWaiting.begin(), FWaiting.end(), connection) != FWaiting.end();
}

bool TControlServer::DropOldestWaiting(bool& journalled, const QString& reason)
{
    // Entries whose connection was already destroyed are skipped, as they would free nothing.
    while (!FWaiting.empty()) {
        const QPointer<TControlConnection> oldest = FWaiting.front();
        FWaiting.pop_front();
        if (oldest) {
            Refuse(oldest, journalled, reason);
            return true;
        }
    }
    return false;
}

void TControlServer::Refuse(TControlConnection* connection, bool& journalled, const QString& reason)
{
    std::erase(FWaiting, connection);
    // After this, no Arrived of a refused connection can lead back into Read.
    disconnect(connection, nullptr, this, nullptr);
    // Closed first, so that the journal has a descriptor even when none was left.
    connection->Abort();
    JournalOnce(journalled, reason);
}

std::size_t TControlServer::WaitingCount()
{
    // Connections that closed by themselves leave null entries, which must not count towards the
    // limit.
    std::erase_if(FWaiting, [](const QPointer<TControlConnection>& connection) {
        return connection.isNull();
    });
    return FWaiting.size();
}
