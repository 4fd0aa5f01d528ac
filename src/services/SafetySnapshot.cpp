#include "services/SafetySnapshot.h"

#include "services/Journal.h"
#include "services/Paths.h"
#include "store/Clock.h"
#include "store/DatabaseError.h"
#include "store/ItemRepository.h"
#include "store/SnapshotStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

QString SnapshotFolder()
{
    return UserDataPath(QStringLiteral("backups"));
}

namespace {

QDateTime ClockNow()
{
    return QDateTimeFromDateTime(Clock::Now());
}

// Runs take, which snapshots repository for reason; a failure is journalled.
// The new file's name, empty on failure.
using TTake = QString (*)(TItemRepository&, const QString&, const QString&, const QDateTime&);
QString Journalled(TTake take, TItemRepository& repository, const char* reason)
{
    try {
        return take(repository, SnapshotFolder(), QLatin1StringView(reason), ClockNow());
    } catch (const std::exception& error) {
        WriteJournal(QStringLiteral("Instantané impossible (") + QLatin1StringView(reason) +
                     QStringLiteral(") : ") + QString::fromUtf8(error.what()));
        return {};
    }
}

// The snapshot of a change that failed, which left the file as it was: kept,
// it would only push an older one out.
void Discard(const QString& name)
{
    if (!name.isEmpty())
        QFile::remove(QDir(SnapshotFolder()).filePath(name));
}

QString UserTasksFile()
{
    return UserDataPath(QStringLiteral("data/liste.db"));
}

// Replaces the tasks by those of the file at path with replace, after the
// snapshot taken, which a failure removes again.
void Restore(const QString& taken, const std::function<void()>& replace, const QString& path)
{
    try {
        replace();
    } catch (...) {
        Discard(taken);
        throw;
    }
    Snapshots::Prune(SnapshotFolder(), ClockNow());
    WriteJournal(QStringLiteral("Base de données restaurée depuis ") + path);
}

} // namespace

bool TakeSafetySnapshot(TItemRepository& repository, const char* reason)
{
    return !Journalled(&Snapshots::Take, repository, reason).isEmpty();
}

void TakeDailySnapshot(TItemRepository& repository)
{
    // A start runs alone, so no snapshot is under way.
    Snapshots::RemoveLeftovers(SnapshotFolder());
    if (!Snapshots::HasDaily(SnapshotFolder(), ClockNow().date()))
        TakeSafetySnapshot(repository, Snapshots::kDaily);
}

std::unique_ptr<TItemRepository> OpenUserTasks()
{
    // The snapshot before an upgrade is weighed against the others once the
    // upgrade is made: a file that fails it at every command keeps none.
    QString taken;
    try {
        auto repository = std::make_unique<TItemRepository>(
            UserTasksFile(), TItemRepository::DefaultBusyTimeout,
            TItemRepository::TAccess::ReadWrite, [&taken](TItemRepository& old) {
                taken = Journalled(&Snapshots::Write, old, Snapshots::kUpgrade);
            });
        if (!taken.isEmpty())
            Snapshots::Prune(SnapshotFolder(), ClockNow());
        return repository;
    } catch (...) {
        Discard(taken);
        throw;
    }
}

QString RestorePath(const QString& nameOrPath)
{
    const QString inFolder = QDir(SnapshotFolder()).filePath(nameOrPath);
    if (!nameOrPath.contains(QLatin1Char('/')) && QFileInfo(inFolder).isFile())
        return inFolder;
    return QFileInfo(nameOrPath).absoluteFilePath();
}

void RestoreTasks(TItemRepository& repository, const QString& path)
{
    Restore(
        Snapshots::Write(repository, SnapshotFolder(), QLatin1StringView(Snapshots::kRestore),
                         ClockNow()),
        [&] { repository.ReplaceWith(path); }, path);
}

void RestoreUnopenedTasks(const QString& path)
{
    const QString database = UserTasksFile();
    Restore(
        Snapshots::WriteFileCopy(database, SnapshotFolder(), QLatin1StringView(Snapshots::kRestore),
                                 ClockNow()),
        [&] { TItemRepository::ReplaceFile(database, path); }, path);
}
