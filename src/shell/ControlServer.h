#pragma once

#include "platform/ControlChannel.h"
#include "shell/ControlProtocol.h"

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

class TControlConnection;

// Opens the control socket in the folder beside the lock file (made private
// to the user first). The caller holds the lock, so a socket left there is
// stale and replaced. None, with a journal line, when it cannot listen.
std::unique_ptr<Platform::TControlListener> OpenControlSocket(const QString& lockFolder);

// The running instance's end of the control socket. It accepts connections
// of the same user only, reads one bounded request per connection, hands it
// to the handler and sends back the handler's answer. Anything else is
// dropped without an answer and journalled once per kind. It keeps
// listening whatever happens: when too many connections wait for their
// request, or the process runs out of file descriptors, the oldest waiting
// connection makes room, or else the new one is dropped. Only a connection
// that has sent no request is dropped for its silence: once a request is
// read, its answer is written however long the work takes. The answers to
// the last requests that carried an id are kept, so that a request sent
// again after its answer was lost is answered without being carried out twice.
class TControlServer final : public QObject
{
    Q_OBJECT

public:
    // Sends the answer to a request, once; at once or later (a sync round).
    using TReply = std::function<void(const ControlProtocol::TAnswer&)>;
    using THandler = std::function<void(const ControlProtocol::TRequest&, const TReply&)>;

    // At most this many connections wait for their request at a time.
    static constexpr std::size_t kMaxWaiting = 64;
    // How many answers are kept for requests sent again.
    static constexpr std::size_t kKeptAnswers = 64;
    // How long a connection may stay silent before its request.
    static constexpr std::chrono::milliseconds kSilenceLimit{5000};

    // Serves the listener's connections from now on; the listener outlives it.
    TControlServer(Platform::TControlListener& listener, THandler handler,
                   std::chrono::milliseconds silenceLimit = kSilenceLimit);

private:
    void Accept();
    void Take(qintptr descriptor);
    void Read(TControlConnection* connection);
    void Answer(TControlConnection* connection, const ControlProtocol::TRequest& request);
    bool IsWaiting(const TControlConnection* connection) const;
    // Drops the connection that has waited longest for its request; false
    // when none waits.
    bool DropOldestWaiting(bool& journalled, const QString& reason);
    void Refuse(TControlConnection* connection, bool& journalled, const QString& reason);
    std::size_t WaitingCount();

    Platform::TControlListener& FListener;
    THandler FHandler;
    std::chrono::milliseconds FSilenceLimit;
    QSocketNotifier FNotifier;
    // Ids of the last requests with their answers, newest last.
    std::deque<std::pair<QByteArray, QByteArray>> FKeptAnswers;
    // The connections whose request is not read yet, oldest first.
    std::deque<QPointer<TControlConnection>> FWaiting;
    bool FStrangerJournalled = false;
    bool FBadRequestJournalled = false;
    bool FTooManyJournalled = false;
    bool FNoDescriptorJournalled = false;
};
