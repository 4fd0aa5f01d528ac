#include "shell/TaskCommand.h"

#include "config/LoadSettings.h"
#include "platform/ControlChannel.h"
#include "services/Paths.h"
#include "services/Provisioning.h"
#include "shell/ControlProtocol.h"
#include "shell/TaskListing.h"
#include "store/BlankTrim.h"
#include "store/ItemRepository.h"
#include "store/NewTask.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

namespace {

using namespace ControlProtocol;

// How long the running Notavo may take to answer once the request is sent
// (it may be busy), and how long a Notavo that holds the lock may be found
// without its socket: it listens right after taking the lock and stops
// listening right before letting it go.
constexpr int kAnswerTimeoutMs = 60000;
constexpr int kListenGraceMs = 1000;
// A request whose answer was lost is sent once more, with the same id, so
// that the running Notavo answers it without carrying it out twice.
constexpr int kAttempts = 2;

int Fail(const QString& message)
{
    std::fprintf(stderr, "notavo: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int PrintToDoList()
{
    try {
        // A user who never started Notavo has no task to list yet.
        const QString database = UserDataPath(QStringLiteral("data/liste.db"));
        if (!QFileInfo::exists(database))
            return 0;
        const QString sortBy = ReadSettings(UserDataPath(QStringLiteral("config.ini"))).SortBy;
        TItemRepository repository(database, TItemRepository::DefaultBusyTimeout,
                                   TItemRepository::TAccess::ReadOnly);
        TItemList tasks;
        repository.Load(tasks);
        for (const QString& line : ToDoLines(tasks, sortBy))
            std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
        return 0;
    } catch (const std::exception& error) {
        return Fail(QString::fromUtf8(error.what()));
    }
}

// With no Notavo running the task goes straight into the database; the lock
// held meanwhile keeps a Notavo from starting with the list as it was.
int AddDirectly(const QString& text)
{
    try {
        ProvisionUserData();
        TItemRepository repository(UserDataPath(QStringLiteral("data/liste.db")));
        TItemList tasks;
        repository.Load(tasks);
        AddNewTask(repository, tasks, text);
        return 0;
    } catch (const std::exception& error) {
        return Fail(QString::fromUtf8(error.what()));
    }
}

// The request of a panel or task command, under a new id; the reason when
// the text is refused.
std::optional<TRequest> RequestOf(const TCommand& command, QString& refusal)
{
    const QByteArray id = NewRequestId();
    switch (command.Kind) {
    case TCommandKind::Toggle:
        return TRequest{TVerb::Toggle, {}, id};
    case TCommandKind::Show:
        return TRequest{TVerb::Show, {}, id};
    case TCommandKind::Hide:
        return TRequest{TVerb::Hide, {}, id};
    case TCommandKind::Add: {
        const TRequest request{TVerb::Add, TrimBlanks(command.Text), id};
        if (request.Text.isEmpty())
            refusal = QStringLiteral("the task text is blank");
        else if (request.Text.contains(QLatin1Char('\n')) ||
                 request.Text.contains(QLatin1Char('\r')))
            refusal = QStringLiteral("a task text is one line");
        else if (EncodeRequest(request).size() > kMaxRequest)
            refusal = QStringLiteral("the task text is too long");
        else
            return request;
        return std::nullopt;
    }
    default:
        refusal = QStringLiteral("not a task command");
        return std::nullopt;
    }
}

// Done here, holding the lock, because no Notavo runs.
int RunWithoutInstance(const TRequest& request, std::unique_ptr<Platform::TSingleInstance> lock,
                       const TStartWithPanel& start)
{
    switch (request.Verb) {
    case TVerb::Toggle:
    case TVerb::Show:
        return start(std::move(lock));
    case TVerb::Hide:
        return 0;
    case TVerb::Add:
        return AddDirectly(request.Text);
    }
    return 1;
}

} // namespace

int RunTaskCommand(const TCommand& command, const TStartWithPanel& start)
{
    if (command.Kind == TCommandKind::List)
        return PrintToDoList();
    QString refusal;
    const std::optional<TRequest> request = RequestOf(command, refusal);
    if (!request)
        return Fail(refusal);
    int attempts = 0;

    const QDeadlineTimer deadline(kListenGraceMs);
    for (;;) {
        auto lock = std::make_unique<Platform::TSingleInstance>(QLatin1StringView(kInstanceName),
                                                                UserDataPath());
        if (lock->Acquired())
            return RunWithoutInstance(*request, std::move(lock), start);
        if (lock->ErrorCode() != Platform::kAlreadyRunning)
            return Fail(QStringLiteral("cannot take the instance lock in ") + lock->Folder() +
                        QStringLiteral(" (error ") + QString::number(lock->ErrorCode()) +
                        QLatin1Char(')'));
        const QString folder = ControlFolder(lock->Folder());
        // Only a folder of this user's own is trusted to hold the socket.
        if (!Platform::MakePrivateFolder(folder))
            return Fail(folder + QStringLiteral(" is not a private folder of this user"));
        const Platform::TChannelReply reply = Platform::SendRequest(
            SocketPath(lock->Folder()), EncodeRequest(*request), kMaxAnswer, kAnswerTimeoutMs);
        if (reply.Connected && !reply.Answer.isEmpty()) {
            const QString error = DecodeAnswer(reply.Answer);
            return error.isEmpty() ? 0 : Fail(error);
        }
        if (reply.Connected) {
            if (++attempts == kAttempts)
                return Fail(QStringLiteral("the running Notavo did not answer"));
            continue;
        }
        if (deadline.hasExpired())
            return Fail(QStringLiteral("Notavo is running but does not listen for commands"));
        lock.reset();
        QThread::msleep(50);
    }
}
