#include "shell/ExchangeCommand.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/TaskImport.h"
#include "services/Paths.h"
#include "services/Provisioning.h"
#include "shell/ControlClient.h"
#include "store/ItemRepository.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

void PrintCounts(const TImportPlan& plan)
{
    std::printf("%d added, %d skipped\n", int(plan.Added.size()), plan.Skipped);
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
        const QByteArray data = WriteTasks(*format, ExportOrder(tasks), syncUids);
        if (command.Text == QLatin1String("-")) {
            std::fwrite(data.constData(), 1, std::size_t(data.size()), stdout);
            return std::fflush(stdout) == 0 ? 0 : FailCommand(QStringLiteral("cannot write"));
        }
        QSaveFile file(command.Text);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
            return FailCommand(command.Text + QStringLiteral(": ") + file.errorString());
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
    const QString path = QFileInfo(command.Text).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FailCommand(command.Text + QStringLiteral(": ") + file.errorString());
    try {
        const std::vector<TExchangeTask> read = ReadTasks(*format, file.readAll());
        // The running Notavo reads the file again and adds the same tasks
        // as long as nothing else changes the list meanwhile.
        TItemList held;
        QHash<qint64, QString> syncUids;
        LoadReadOnly(held, syncUids);
        std::optional<TImportPlan> plan = PlanImport(held, read, *format, syncUids);
        const TRequest request{TVerb::Import, FormatName(*format) + QLatin1Char(' ') + path,
                               NewRequestId()};
        const int code = ForwardRequest(request, [&](auto) {
            ProvisionUserData();
            TItemRepository repository(DatabasePath());
            TItemList tasks;
            repository.Load(tasks);
            plan = ImportTasks(repository, tasks, read, *format);
            return 0;
        });
        if (code == 0)
            PrintCounts(*plan);
        return code;
    } catch (const EExchangeError& error) {
        return FailCommand(command.Text + QStringLiteral(", ") + QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}
