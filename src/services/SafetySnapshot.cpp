#include "services/SafetySnapshot.h"

#include "services/Journal.h"
#include "services/Paths.h"
#include "store/Clock.h"
#include "store/DatabaseError.h"
#include "store/ItemRepository.h"
#include "store/SnapshotStore.h"

#include <QDir>
#include <QFileInfo>

namespace {

QDateTime ClockNow()
{
    return QDateTimeFromDateTime(Clock::Now());
}

} // namespace

QString SnapshotFolder()
{
    return UserDataPath(QStringLiteral("backups"));
}

bool TakeSafetySnapshot(TItemRepository& repository, const char* reason)
{
    try {
        Snapshots::Take(repository, SnapshotFolder(), QLatin1StringView(reason), ClockNow());
        return true;
    } catch (const std::exception& error) {
        WriteJournal(QStringLiteral("Instantané impossible (") + QLatin1StringView(reason) +
                     QStringLiteral(") : ") + QString::fromUtf8(error.what()));
        return false;
    }
}

void TakeDailySnapshot(TItemRepository& repository)
{
    if (!Snapshots::HasDaily(SnapshotFolder(), ClockNow().date()))
        TakeSafetySnapshot(repository, Snapshots::kDaily);
}

std::unique_ptr<TItemRepository> OpenUserTasks()
{
    return std::make_unique<TItemRepository>(
        UserDataPath(QStringLiteral("data/liste.db")), TItemRepository::DefaultBusyTimeout,
        TItemRepository::TAccess::ReadWrite,
        [](TItemRepository& repository) { TakeSafetySnapshot(repository, Snapshots::kUpgrade); });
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
    Snapshots::CheckDatabase(path);
    Snapshots::Take(repository, SnapshotFolder(), QLatin1StringView(Snapshots::kRestore),
                    ClockNow());
    repository.ReplaceWith(path);
    WriteJournal(QStringLiteral("Base de données restaurée depuis ") + path);
}
