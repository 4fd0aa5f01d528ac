/*
 * Carries out the export and import commands in the calling process. Both settle the format first
 * through FormatOf, so a wrong one fails before any data is read. An export reads the database
 * directly and read-only, then writes the result out. An import parses its input here, then hands
 * a temporary copy to the running instance through ForwardRequest, or adds the parsed tasks itself
 * when none runs. Exceptions from this work become a message and exit code 1.
 */
#include "shell/ExchangeCommand.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/TaskImport.h"
#include "platform/UserFile.h"
#include "services/Paths.h"
#include "services/Provisioning.h"
#include "shell/ControlClient.h"
#include "store/ItemRepository.h"
#include "store/TaskLimits.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>

namespace {

using namespace ControlProtocol;

QString DatabasePath()
{
    return UserDataPath(QStringLiteral("data/liste.db"));
}

// The tasks as the database holds them, and the UIDs their server items
// have; none before the first start.
void LoadReadOnly(TItemList& tasks, QHash<qint64, QString>& syncUids)
{
    // Leaves both containers empty, so an export before the first start has no tasks to write
    // instead of failing on the database.
    if (!QFileInfo::exists(DatabasePath()))
        return;
    TItemRepository repository(DatabasePath(), TItemRepository::DefaultBusyTimeout,
                               TItemRepository::TAccess::ReadOnly);
    repository.Load(tasks);
    syncUids = repository.SyncUids();
}

std::optional<TExchangeFormat> FormatOf(const TCommand& command, QString& refusal)
{
    const bool standard = command.Text == QLatin1String("-");
    // An explicit format wins over the extension: "list.txt" with the format csv is treated as
    // csv. "-" has no extension to go by, so without a format it is refused.
    const std::optional<TExchangeFormat> format =
        !command.Format.isEmpty() ? FormatOfName(command.Format)
                                  : (standard ? std::nullopt : FormatOfFileName(command.Text));
    if (!format)
        refusal =
            !command.Format.isEmpty() || standard
                ? QStringLiteral("--format takes ics, csv or txt")
                : QStringLiteral("the file name must end in .ics, .csv or .txt, or give --format");
    return format;
}

// The bytes of the file to import, read here and once: the running Notavo
// is given a copy of its own, so that it never waits on what the user named.
QByteArray ReadImport(const QString& name)
{
    return name == QLatin1String("-")
               ? Platform::ReadStandardInput(TaskLimits::kMaxImportFileBytes)
               : Platform::ReadRegularFile(name, TaskLimits::kMaxImportFileBytes);
}

} // namespace

int RunExport(const TCommand& command)
{
    QString refusal;
    const std::optional<TExchangeFormat> format = FormatOf(command, refusal);
    if (!format)
        return FailCommand(refusal);
    try {
        TItemList tasks;
        QHash<qint64, QString> syncUids;
        LoadReadOnly(tasks, syncUids);
        // The whole output is built before the target is touched, so an error while loading or
        // formatting leaves an existing file as it was.
        const QByteArray data = WriteTasks(*format, ExportOrder(tasks), syncUids);
        if (command.Text == QLatin1String("-")) {
            std::fwrite(data.constData(), 1, std::size_t(data.size()), stdout);
            // Bytes may still sit in the stdio buffer, so a failed flush has to count as a failed
            // export.
            return std::fflush(stdout) == 0 ? 0 : FailCommand(QStringLiteral("cannot write"));
        }
        Platform::ReplaceRegularFile(command.Text, data);
        return 0;
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}

int RunImport(const TCommand& command)
{
    QString refusal;
    const std::optional<TExchangeFormat> format = FormatOf(command, refusal);
    if (!format)
        return FailCommand(refusal);
    const QString name =
        command.Text == QLatin1String("-") ? QStringLiteral("standard input") : command.Text;
    try {
        QByteArray data = ReadImport(command.Text);
        // A damaged file throws here, before anything is sent or added. The result also serves the
        // work without an instance below.
        const std::vector<TExchangeTask> read = ReadTasks(*format, data);
        // The file is removed when this object goes out of scope, so it must live until
        // ForwardRequest has returned.
        QTemporaryFile copy;
        // Without the flush, the other process could open the copy and find part of it missing.
        if (!copy.open() || copy.write(data) != data.size() || !copy.flush())
            return FailCommand(copy.fileName() + QStringLiteral(": ") + copy.errorString());
        // Frees the raw bytes before the wait for the answer; only the copy and the parsed tasks
        // are needed from here on.
        data = {};
        // The running Notavo reads the copy, adds the new tasks and says how
        // many; with none running they go straight into the database.
        const TRequest request{TVerb::Import,
                               FormatName(*format) + QLatin1Char(' ') + copy.fileName(),
                               NewRequestId()};
        // The unnamed parameter owns the single-instance lock, which is thus held until the tasks
        // are in the database.
        return ForwardRequest(request, [&](auto) {
            // Comes before the repository is opened, as this may be the first use and the user's
            // data not yet set up.
            ProvisionUserData();
            TItemRepository repository(DatabasePath());
            TItemList tasks;
            // The tasks already stored are handed to the import along with the new ones, and the
            // plan that comes back tells how many were added and skipped.
            repository.Load(tasks);
            const TImportPlan plan = ImportTasks(repository, tasks, read, *format);
            std::printf("%s\n",
                        ImportCounts(int(plan.Added.size()), plan.Skipped).toUtf8().constData());
            return 0;
        });
    } catch (const EExchangeError& error) {
        // Errors in the content get the input's name in front, such as "standard input, " and the
        // reason; the general handler below prints its message alone.
        return FailCommand(name + QStringLiteral(", ") + QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}
