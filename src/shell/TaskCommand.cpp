/*
 * Runs the task commands, either by a function of their own or as a request to the panel. Listing,
 * backups, exchange and sync branch off first; what remains is checked and turned into a request
 * by RequestOf. ForwardRequest gets it together with a fallback, RunWithoutInstance, which does
 * the work in this process while it holds the instance lock. A refused text therefore reaches
 * neither the running program nor the database.
 */
#include "shell/TaskCommand.h"

#include "config/LoadSettings.h"
#include "planning/QuickAddReader.h"
#include "services/Paths.h"
#include "services/Provisioning.h"
#include "services/SafetySnapshot.h"
#include "shell/BackupCommands.h"
#include "shell/CommandLanguage.h"
#include "shell/ControlClient.h"
#include "shell/ExchangeCommand.h"
#include "shell/SyncCommands.h"
#include "shell/TaskListing.h"
#include "store/BlankTrim.h"
#include "store/Clock.h"
#include "store/ItemRepository.h"
#include "store/NewTask.h"

#include <QFileInfo>
#include <cstdio>

namespace {

using namespace ControlProtocol;

int PrintToDoList()
{
    try {
        // A user who never started Notavo has no task to list yet.
        const QString database = UserDataPath(QStringLiteral("data/liste.db"));
        if (!QFileInfo::exists(database))
            return 0;
        const QString sortBy = ReadSettings(UserDataPath(QStringLiteral("config.ini"))).SortBy;
        // The listing takes no instance lock and may run beside an open Notavo, so it opens the
        // tasks for reading only.
        TItemRepository repository(database, TItemRepository::DefaultBusyTimeout,
                                   TItemRepository::TAccess::ReadOnly);
        TItemList tasks;
        repository.Load(tasks);
        for (const QString& line : ToDoLines(tasks, sortBy))
            std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
        return 0;
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}

// With no Notavo running the task goes straight into the database; the lock
// held meanwhile keeps a Notavo from starting with the list as it was.
int AddDirectly(const QString& text, const TNewTaskFields& fields = {})
{
    try {
        ProvisionUserData();
        const std::unique_ptr<TItemRepository> repository = OpenUserTasks();
        TItemList tasks;
        // AddNewTask works with the present list as well as the repository, so the stored tasks
        // are loaded before it is called.
        repository->Load(tasks);
        AddNewTask(*repository, tasks, text, fields);
        return 0;
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}

// The same with the due day and the priority read from the text, in the
// user's language, as the entry line reads them.
int QuickAddDirectly(const QString& text)
{
    // Comes before the reader is built, which takes its locale and its words from the program's
    // current language.
    LoadCommandLanguage();
    const TQuickAdd read = TQuickAddReader(QLocale(), ProgramQuickAddWords())
                               .Read(text, QDateFromDateTime(Clock::Today()));
    // Trimmed again although RequestOf trimmed the whole text: taking a day out of "call Anna
    // tomorrow" can leave a blank at the end.
    return AddDirectly(TrimBlanks(read.Text), {read.Priority, DateTimeFromQDate(read.Due)});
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
    case TCommandKind::Add:
    case TCommandKind::QuickAdd: {
        const TVerb verb = command.Kind == TCommandKind::Add ? TVerb::Add : TVerb::QuickAdd;
        const TRequest request{verb, TrimBlanks(command.Text), id};
        // The first reason found is the one given. Blanks alone were trimmed to nothing and stop
        // here; the size is measured last, on the encoded request rather than on the text, because
        // kMaxRequest limits what is sent.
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
    case TCommandKind::Restore: {
        const TRequest request{TVerb::Restore, CheckedRestoreFile(command.Text), id};
        // An empty name means that CheckedRestoreFile refused the file. The refusal is left empty
        // too, and RunTaskCommand then returns 1 without a message of its own.
        if (request.Text.isEmpty())
            return std::nullopt;
        if (EncodeRequest(request).size() > kMaxRequest)
            refusal = QStringLiteral("the file name is too long");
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
        // The lock is handed over, not released and taken again, so no other instance can slip in
        // between. In the direct branches below it stays in this function's parameter until the
        // work is done.
        return start(std::move(lock));
    case TVerb::Hide:
        // Without a running program there is no panel to slide out, which counts as success.
        return 0;
    case TVerb::Add:
        return AddDirectly(request.Text);
    case TVerb::QuickAdd:
        return QuickAddDirectly(request.Text);
    case TVerb::Restore:
        return RestoreDirectly(request.Text);
    // RequestOf builds no request with these two verbs, since RunTaskCommand sends their commands
    // elsewhere; they are listed to keep the switch complete and would end with 1.
    case TVerb::Import:
    case TVerb::Sync:
        break;
    }
    return 1;
}

} // namespace

int RunTaskCommand(const TCommand& command, const TStartWithPanel& start)
{
    // The commands branching off from here on must do so before RequestOf, which would refuse them
    // as "not a task command".
    if (command.Kind == TCommandKind::List)
        return PrintToDoList();
    if (command.Kind == TCommandKind::Backups)
        return PrintBackups();
    if (command.Kind == TCommandKind::Export)
        return RunExport(command);
    if (command.Kind == TCommandKind::Import)
        return RunImport(command);
    if (command.Kind == TCommandKind::SyncSetup)
        return RunSyncSetup(command);
    if (command.Kind == TCommandKind::SyncOff)
        return RunSyncOff();
    if (command.Kind == TCommandKind::Sync)
        return RunSync();
    QString refusal;
    const std::optional<TRequest> request = RequestOf(command, refusal);
    if (!request)
        return refusal.isEmpty() ? 1 : FailCommand(refusal);
    // The request and start are captured by reference, so the fallback may run only during this
    // call. Its result becomes the exit code when no Notavo runs.
    return ForwardRequest(*request, [&request, &start](auto lock) {
        return RunWithoutInstance(*request, std::move(lock), start);
    });
}
