#include "shell/ControlClient.h"

#include "platform/ControlChannel.h"
#include "services/Paths.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>

namespace {

using namespace ControlProtocol;

// How long the running Notavo may take to answer once the request is sent
// (it may be busy), and how long a Notavo that holds the lock may be found
// without its socket: it listens right after taking the lock and stops
// listening right before letting it go.
constexpr int kAnswerTimeoutMs = 60000;
// A sync round waits for the server, which may take long over a slow line.
constexpr int kSyncAnswerTimeoutMs = 15 * 60000;
constexpr int kListenGraceMs = 1000;
// A request whose answer was lost is sent once more, with the same id, so
// that the running Notavo answers it without carrying it out twice.
constexpr int kAttempts = 2;

} // namespace

int FailCommand(const QString& message)
{
    std::fprintf(stderr, "notavo: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int ForwardRequest(const TRequest& request, const TWithoutInstance& withoutInstance)
{
    int attempts = 0;
    const QDeadlineTimer deadline(kListenGraceMs);
    for (;;) {
        auto lock = std::make_unique<Platform::TSingleInstance>(QLatin1StringView(kInstanceName),
                                                                UserDataPath());
        if (lock->Acquired())
            return withoutInstance(std::move(lock));
        if (lock->ErrorCode() != Platform::kAlreadyRunning)
            return FailCommand(QStringLiteral("cannot take the instance lock in ") +
                               lock->Folder() + QStringLiteral(" (error ") +
                               QString::number(lock->ErrorCode()) + QLatin1Char(')'));
        const QString folder = ControlFolder(lock->Folder());
        // Only a folder of this user's own is trusted to hold the socket.
        if (!Platform::MakePrivateFolder(folder))
            return FailCommand(folder + QStringLiteral(" is not a private folder of this user"));
        const Platform::TChannelReply reply = Platform::SendRequest(
            SocketPath(lock->Folder()), EncodeRequest(request), kMaxAnswer,
            request.Verb == TVerb::Sync ? kSyncAnswerTimeoutMs : kAnswerTimeoutMs);
        if (reply.Connected && !reply.Answer.isEmpty()) {
            const TAnswer answer = DecodeAnswer(reply.Answer);
            if (!answer.Error.isEmpty())
                return FailCommand(answer.Error);
            if (!answer.Output.isEmpty())
                std::fprintf(stdout, "%s\n", answer.Output.toLocal8Bit().constData());
            return 0;
        }
        if (reply.Connected) {
            if (++attempts == kAttempts)
                return FailCommand(QStringLiteral("the running Notavo did not answer"));
            continue;
        }
        if (deadline.hasExpired())
            return FailCommand(
                QStringLiteral("Notavo is running but does not listen for commands"));
        lock.reset();
        QThread::msleep(50);
    }
}
