#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TItemRepository;

// Copies of the task database, kept in a folder of the user's own and named
// "yyyy-MM-dd_HHmmss_reason.db" so that their names sort by time. Every
// failure throws EDatabaseError.
namespace Snapshots {

// Why a snapshot was taken. The daily one is taken at the first start of a
// day; the others are events.
inline constexpr char kDaily[] = "daily";
inline constexpr char kPurge[] = "purge";
inline constexpr char kUpgrade[] = "upgrade";
inline constexpr char kRestore[] = "restore";

// How many event snapshots are kept, and for how many days (today included)
// one daily snapshot per day is kept.
inline constexpr int kKeptEvents = 10;
inline constexpr int kKeptDays = 14;

struct TSnapshotName
{
    QDateTime Time;
    QString Reason;
};

// The file name of a snapshot taken at time; counter > 1 tells apart two
// snapshots of the same second and reason, and sorts after the first.
QString NameOf(const QDateTime& time, const QString& reason, int counter = 1);
// The time and reason of a snapshot's file name; none for another file.
std::optional<TSnapshotName> ParseName(const QString& fileName);

// The names that the retention rule removes at now: every event snapshot but
// the kKeptEvents newest, and every daily snapshot but the newest of each of
// the last kKeptDays days. Other file names are never removed.
QStringList Expired(const QStringList& names, const QDateTime& now);

// Copies the repository's database into a new snapshot in folder (created
// as the user's own), readable by the user alone, and returns the new file's
// name. A failure leaves no partial snapshot. No other snapshot is removed.
QString Write(TItemRepository& repository, const QString& folder, const QString& reason,
              const QDateTime& now);
// The same for the database file at database, which need not open as a
// task database.
QString WriteFileCopy(const QString& database, const QString& folder, const QString& reason,
                      const QDateTime& now);
// Removes the snapshots in folder that the retention rule expires at now.
void Prune(const QString& folder, const QDateTime& now);
// Write, then Prune.
QString Take(TItemRepository& repository, const QString& folder, const QString& reason,
             const QDateTime& now);

// Removes what an interrupted Write left in folder: only while no snapshot
// can be under way.
void RemoveLeftovers(const QString& folder);

// True when folder holds a daily snapshot taken on day.
bool HasDaily(const QString& folder, const QDate& day);

struct TSnapshotInfo
{
    QString Name;
    QDateTime Time;
    QString Reason;
    // The tasks to do and done; -1 each when the file cannot be read.
    qint64 ToDo = -1;
    qint64 Done = -1;
};

// The snapshots in folder, oldest first.
std::vector<TSnapshotInfo> List(const QString& folder);

// Throws with the reason when the file at path is not a task database that
// a restore takes (see TRestoreSource). Reads only.
void CheckDatabase(const QString& path);

} // namespace Snapshots
