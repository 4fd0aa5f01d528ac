/*
 * Copies a database into a file named by time and reason, lists such copies and deletes those that
 * retention no longer keeps. No index is kept: which copies exist, and from when, is read from the
 * file names, so NameOf and ParseName must stay in step. Both ways of writing go through
 * WriteWith, which fills a part file and renames it once complete. Take prunes only after the new
 * copy is in place, so a failed write costs no older one.
 */
#include "store/SnapshotStore.h"

#include "platform/PrivateFiles.h"
#include "store/DatabaseError.h"
#include "store/ItemRepository.h"
#include "store/RestoreSource.h"
#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <set>

namespace Snapshots {
namespace {

using namespace std::chrono_literals;

// ParseName cuts names at this format's own length, 17 characters, so a new format must yield text
// exactly as long as itself.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd_HHmmss");
const QString kSuffix = QStringLiteral(".db");
// A snapshot being written; renamed to its name once complete.
const QString kPartSuffix = QStringLiteral(".part");

// IS and IS NOT give 0 or 1 even for a NULL status, which thus counts as to do. Over an empty
// table sum is NULL, hence coalesce.
constexpr const char* CountSql =
    "SELECT coalesce(sum(status IS NOT 2), 0), coalesce(sum(status IS 2), 0) FROM liste";

QStringList SnapshotFiles(const QString& folder)
{
    // Names that do not parse are dropped, so no name filter (it would compile
    // a pattern at every start) is needed.
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& name) { return !ParseName(name); }),
                names.end());
    return names;
}

// A free name for a snapshot of this second and reason.
QString FreeName(const QString& folder, const QDateTime& now, const QString& reason)
{
    // When "2024-03-05_140709_purge.db" exists, the second round tries
    // "2024-03-05_140709_purge_2.db".
    for (int counter = 1;; ++counter) {
        const QString name = NameOf(now, reason, counter);
        if (!QFileInfo::exists(QDir(folder).filePath(name)))
            return name;
    }
}

// Writes a new snapshot into folder with copy, which fills the empty file at
// the path it is given.
QString WriteWith(const std::function<void(const QString&)>& copy, const QString& folder,
                  const QString& reason, const QDateTime& now)
{
    if (!Platform::MakeOwnerOnlyFolder(folder))
        throw EDatabaseError(QStringLiteral("cannot create the folder ") + folder);
    const QString name = FreeName(folder, now, reason);
    const QString path = QDir(folder).filePath(name);
    // The name now ends in ".db.part", which ParseName rejects, so listing and pruning pass over
    // an unfinished copy.
    const QString part = path + kPartSuffix;
    // An empty file is an empty database to SQLite; it is the user's alone
    // before a task is written into it.
    {
        // Truncate empties a leftover of the same name; the block closes the file before copy
        // opens it by path.
        QFile file(part);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !Platform::KeepToOwner(part))
            throw EDatabaseError(QStringLiteral("cannot write ") + part);
    }
    // QFile::rename does not overwrite: it fails if the name has been taken meanwhile, and the
    // part file is then removed like after any other error.
    try {
        copy(part);
        if (!QFile::rename(part, path))
            throw EDatabaseError(QStringLiteral("cannot rename ") + part);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    return name;
}

} // namespace

QString NameOf(const QDateTime& time, const QString& reason, int counter)
{
    // The first copy has "." where a numbered one has "_", and "." sorts lower, so "_purge.db"
    // comes before "_purge_2.db".
    QString name = time.toString(kTimeFormat) + QLatin1Char('_') + reason;
    if (counter > 1)
        name += QLatin1Char('_') + QString::number(counter);
    return name + kSuffix;
}

std::optional<TSnapshotName> ParseName(const QString& fileName)
{
    // The length test comes first because at() needs the index to exist; it asks for more than 17
    // + 1 + 3 = 21 characters, which leaves at least one for the reason.
    if (!fileName.endsWith(kSuffix) || fileName.size() <= kTimeFormat.size() + 1 + kSuffix.size() ||
        fileName.at(kTimeFormat.size()) != QLatin1Char('_'))
        return std::nullopt;
    const QDateTime time = QDateTime::fromString(fileName.left(kTimeFormat.size()), kTimeFormat);
    QString reason = fileName.mid(kTimeFormat.size() + 1,
                                  fileName.size() - kTimeFormat.size() - 1 - kSuffix.size());
    // Drops the counter: "2024-03-05_140709_purge_2.db" gives "purge_2" above and "purge" here. A
    // reason must therefore be lower-case a to z without an underscore, or its snapshots would not
    // be recognized again.
    reason = reason.section(QLatin1Char('_'), 0, 0);
    if (!time.isValid() || reason.isEmpty() ||
        !std::all_of(reason.begin(), reason.end(),
                     [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }))
        return std::nullopt;
    return TSnapshotName{time, reason};
}

QStringList Expired(const QStringList& names, const QDateTime& now)
{
    // Newest first: names sort by time.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    // Today counts as one of the days: on 20 March, 1 - 14 = -13 days gives 7 March, and 7 to 20
    // March are 14 days.
    const QDate firstKeptDay = now.date().addDays(1 - kKeptDays);
    int events = 0;
    std::set<QDate> daysKept;
    QStringList expired;
    for (const QString& name : sorted) {
        const std::optional<TSnapshotName> parsed = ParseName(name);
        if (!parsed)
            continue;
        bool keep = false;
        if (parsed->Reason == QLatin1StringView(kDaily)) {
            const QDate day = parsed->Time.date();
            // The insertion succeeds only for the first name of a day, which in this order is the
            // newest; older ones of that day expire.
            keep = day >= firstKeptDay && daysKept.insert(day).second;
        } else {
            // All reasons but the daily one share this count, so the eleventh newest event expires
            // whatever its reason.
            keep = ++events <= kKeptEvents;
        }
        if (!keep)
            expired << name;
    }
    return expired;
}

QString Write(TItemRepository& repository, const QString& folder, const QString& reason,
              const QDateTime& now)
{
    return WriteWith([&repository](const QString& part) { repository.CopyTo(part); }, folder,
                     reason, now);
}

QString WriteFileCopy(const QString& database, const QString& folder, const QString& reason,
                      const QDateTime& now)
{
    return WriteWith(
        [&database](const QString& part) {
            // Both connections are temporaries that close at the end of this statement, before
            // WriteWith renames the file. Only the source waits for locks. Pages are copied as
            // they are, so the tables inside do not matter.
            TSqliteConnection(part, 0ms).CopyFrom(
                TSqliteConnection(database, TItemRepository::DefaultBusyTimeout, true));
        },
        folder, reason, now);
}

void Prune(const QString& folder, const QDateTime& now)
{
    for (const QString& name : Expired(SnapshotFiles(folder), now))
        QFile::remove(QDir(folder).filePath(name));
}

QString Take(TItemRepository& repository, const QString& folder, const QString& reason,
             const QDateTime& now)
{
    const QString name = Write(repository, folder, reason, now);
    Prune(folder, now);
    return name;
}

void RemoveLeftovers(const QString& folder)
{
    // The rest of the name must parse as a snapshot's, so other programs' part files stay.
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (name.endsWith(kPartSuffix) && ParseName(name.chopped(kPartSuffix.size())))
            QFile::remove(QDir(folder).filePath(name));
    }
}

bool HasDaily(const QString& folder, const QDate& day)
{
    const QStringList names = SnapshotFiles(folder);
    return std::any_of(names.begin(), names.end(), [&day](const QString& name) {
        // SnapshotFiles has dropped the names that do not parse, so parsed holds a value.
        const std::optional<TSnapshotName> parsed = ParseName(name);
        return parsed->Reason == QLatin1StringView(kDaily) && parsed->Time.date() == day;
    });
}

std::vector<TSnapshotInfo> List(const QString& folder)
{
    std::vector<TSnapshotInfo> snapshots;
    for (const QString& name : SnapshotFiles(folder)) {
        const std::optional<TSnapshotName> parsed = ParseName(name);
        TSnapshotInfo info{name, parsed->Time, parsed->Reason};
        try {
            // A snapshot may keep a file that did not open, as it was.
            TSqliteConnection connection(QDir(folder).filePath(name), 0ms, true);
            // Must precede the query: if liste is a view, preparing the count then fails and the
            // counts stay -1.
            connection.DistrustSchema();
            TSqliteStatement count(connection, CountSql);
            if (count.Step()) {
                info.ToDo = count.ColumnInt64(0);
                info.Done = count.ColumnInt64(1);
            }
        } catch (const EDatabaseError&) {
            // Listed without its counts.
        }
        snapshots.push_back(info);
    }
    return snapshots;
}

void CheckDatabase(const QString& path)
{
    // The constructor does the checking. No rows are copied, so CopyInto can still refuse a file
    // that passes here.
    const TRestoreSource checked(path);
}

} // namespace Snapshots
