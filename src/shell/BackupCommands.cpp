/*
 * Carries out the backup commands on the command line's side and turns failures into a message and
 * an exit code. A restore has two steps: CheckedRestoreFile settles and checks the file, then
 * RestoreDirectly takes the resulting path. The first step changes no tasks, so a refused file
 * leaves the database alone.
 */
#include "shell/BackupCommands.h"

#include "services/Paths.h"
#include "services/Provisioning.h"
#include "services/SafetySnapshot.h"
#include "shell/CommandLanguage.h"
#include "shell/ControlClient.h"
#include "store/DatabaseError.h"
#include "store/ItemRepository.h"
#include "store/SnapshotStore.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <QFileInfo>
#include <cstdio>

namespace {

QString Count(qint64 count, const char* what)
{
    // A negative count prints as unknown: -1 gives "? done", 3 gives "3 done".
    return (count < 0 ? QStringLiteral("?") : QString::number(count)) + QLatin1StringView(what);
}

} // namespace

int PrintBackups()
{
    for (const Snapshots::TSnapshotInfo& snapshot : Snapshots::List(SnapshotFolder())) {
        const QString line = snapshot.Name + QLatin1Char('\t') +
                             snapshot.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                             QLatin1Char('\t') + snapshot.Reason + QLatin1Char('\t') +
                             Count(snapshot.ToDo, " to do") + QLatin1Char('\t') +
                             Count(snapshot.Done, " done") + QLatin1Char('\n');
        std::fputs(line.toLocal8Bit().constData(), stdout);
    }
    return 0;
}

QString CheckedRestoreFile(const QString& nameOrPath)
{
    const QString path = RestorePath(nameOrPath);
    // A bare name that names no file was meant as a snapshot's.
    if (!nameOrPath.contains(QLatin1Char('/')) && !QFileInfo::exists(path)) {
        // The catalogues must be loaded before the text below is fetched, and only this message
        // needs them here.
        LoadCommandLanguage();
        FailCommand(FormatText(urec::tradnosnapshot.Text(), {nameOrPath}));
        return {};
    }
    try {
        // Reports an unsuitable file by throwing, so reaching the return means it passed.
        Snapshots::CheckDatabase(path);
        return path;
    } catch (const std::exception& error) {
        FailCommand(QString::fromUtf8(error.what()));
        return {};
    }
}

int RestoreDirectly(const QString& path)
{
    try {
        // Comes before the opening, so that a missing database is first filled from the shipped
        // one.
        ProvisionUserData();
        std::unique_ptr<TItemRepository> repository;
        try {
            repository = OpenUserTasks();
        } catch (const EDatabaseError&) {
            // A file that no longer opens (one that an older version restored
            // with a foreign table) is put right by the restore itself.
            RestoreUnopenedTasks(path);
            // Must leave here: repository is still null. An exception from the restore above
            // reaches the outer handler.
            return 0;
        }
        RestoreTasks(*repository, path);
        return 0;
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}
