/*
 * Exercises database snapshots from naming to restoring. The naming and retention tests are plain
 * string work against one fixed time. The later tests let a TItemRepository write real files and
 * then read them through a separate raw SQLite connection, so that its results are not judged by
 * its own reading alone. The restore tests hand ReplaceWith old, foreign, damaged or oversized
 * files and compare the database with its state before the call.
 */
#include "FileMode.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "store/DatabaseError.h"
#include "store/ItemRepository.h"
#include "store/SnapshotStore.h"
#include "store/TaskLimits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixed, so that expected names can be written out in full. Ages are counted from here, not from
// the clock: thirteen days back is 2026-12-01, fourteen is 2026-11-30.
const QDateTime Now(QDate(2026, 12, 14), QTime(9, 30, 12));

TEST(SnapshotName, SortsByTimeAndReadsBack)
{
    EXPECT_EQ(Snapshots::NameOf(Now, "purge"), "2026-12-14_093012_purge.db");
    EXPECT_EQ(Snapshots::NameOf(Now, "purge", 2), "2026-12-14_093012_purge_2.db");
    // The counter is not part of the reason: both names read back as "purge" with the same time.
    for (const QString name : {"2026-12-14_093012_purge.db", "2026-12-14_093012_purge_2.db"}) {
        const auto parsed = Snapshots::ParseName(name);
        ASSERT_TRUE(parsed) << name.toStdString();
        EXPECT_EQ(parsed->Time, Now);
        EXPECT_EQ(parsed->Reason, "purge");
    }
    // Each name breaks one rule: it has no time at all, an empty reason, a month 13, something
    // after ".db", or a capital in the reason.
    for (const QString name : {"liste.db", "2026-12-14_093012_.db", "2026-13-14_093012_purge.db",
                               "2026-12-14_093012_purge.db.part", "2026-12-14_093012_Purge.db"})
        EXPECT_FALSE(Snapshots::ParseName(name)) << name.toStdString();
}

// Each case: the names in the folder and those the rule removes at Now.
struct TRetentionCase
{
    const char* Name;
    QStringList Present;
    QStringList Expired;
};

// Names of count snapshots one minute apart, going back from Now, so a higher index is older:
// Events("restore", 10, 2) gives those of 09:20:12 and 09:19:12.
QStringList Events(const QString& reason, int first, int count)
{
    QStringList names;
    for (int i = first; i < first + count; ++i)
        names << Snapshots::NameOf(Now.addSecs(-60 * i), reason);
    return names;
}

// The default hour lies before the 09:30 of Now, so that Daily(0) is from earlier today and not
// from the future.
QString Daily(int daysAgo, int hour = 8)
{
    return Snapshots::NameOf(QDateTime(Now.date().addDays(-daysAgo), QTime(hour, 0)), "daily");
}

TEST(SnapshotRetention, KeepsTenEventsAndOneDailyPerDayForFourteenDays)
{
    // The mixed case has 6 + 3 + 3 = 12 events at minutes 0 to 11 before Now. Ten may stay, so the
    // two oldest go, which are the restores at minutes 10 and 11. Today counts as the first of the
    // fourteen days, so Daily(13) is the last to stay and Daily(14) the first to go.
    const std::vector<TRetentionCase> cases{
        {"nothing", {}, {}},
        {"ten events stay", Events("purge", 0, 10), {}},
        {"the oldest events go, whatever their reason",
         Events("purge", 0, 6) + Events("upgrade", 6, 3) + Events("restore", 9, 3),
         Events("restore", 10, 2)},
        {"daily ones do not count as events", Events("purge", 0, 10) + QStringList{Daily(1)}, {}},
        {"dailies of the last fourteen days stay, older go",
         {Daily(0), Daily(6), Daily(13), Daily(14), Daily(40)},
         {Daily(14), Daily(40)}},
        {"one per day: the newest",
         {Daily(2, 8), Daily(2, 18), Daily(2, 12)},
         {Daily(2, 12), Daily(2, 8)}},
        {"other files are left alone", {"liste.db", "notes.txt", Daily(30)}, {Daily(30)}},
    };
    for (const TRetentionCase& c : cases) {
        QStringList expired = Snapshots::Expired(c.Present, Now);
        QStringList wanted = c.Expired;
        // Both lists are sorted because only the set of removed names matters, not the order in
        // which Expired reports them.
        expired.sort();
        wanted.sort();
        EXPECT_EQ(expired, wanted) << c.Name;
    }
}

// Status 1 counts as to do and status 2 as done, as the counts from Snapshots::List show.
TItem Task(const QString& text, qint32 status)
{
    TItem task;
    task.Text = text;
    task.Status = status;
    return task;
}

QStringList Texts(const QString& path)
{
    QStringList texts;
    // Column returns its list by value, so the loop does not depend on how long the temporary
    // connection lives.
    for (const QVariant& text : TRawConnection(path).Column("SELECT item FROM liste ORDER BY id"))
        texts << text.toString();
    return texts;
}

TEST(SnapshotTake, CopiesTheDatabaseIntoAPrivateFileAndListsIt)
{
    const TTestDatabase db;
    TItemRepository repository(db.Path());
    for (TItem task : {Task("a", 1), Task("b", 2), Task("c", 1)})
        repository.Insert(task);
    // No step here creates this folder, so Take has to make it, and with access for the owner
    // alone.
    const QString folder = db.Folder() + "/user/backups";

    const QString name = Snapshots::Take(repository, folder, Snapshots::kPurge, Now);

    EXPECT_EQ(name, "2026-12-14_093012_purge.db");
    EXPECT_EQ(FileMode(folder), 0700);
    EXPECT_EQ(FileMode(folder + "/" + name), 0600);
    EXPECT_EQ(Texts(folder + "/" + name), QStringList({"a", "b", "c"}));
    // A leftover work file or an SQLite side file beside the snapshot would show up in this
    // listing.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{name});
    // A second one in the same second keeps the first.
    EXPECT_EQ(Snapshots::Take(repository, folder, Snapshots::kPurge, Now),
              "2026-12-14_093012_purge_2.db");

    const std::vector<Snapshots::TSnapshotInfo> listed = Snapshots::List(folder);
    ASSERT_EQ(listed.size(), 2U);
    // Both snapshots carry the same time; the name without a counter is expected first.
    EXPECT_EQ(listed[0].Name, name);
    EXPECT_EQ(listed[0].Time, Now);
    EXPECT_EQ(listed[0].Reason, "purge");
    // Tasks a and c have status 1, task b has status 2.
    EXPECT_EQ(listed[0].ToDo, 2);
    EXPECT_EQ(listed[0].Done, 1);
}

// A snapshot whose liste is a view is still listed, but with -1 for both counts. That keeps "not
// counted" apart from a readable file with 0 tasks.
TEST(SnapshotList, CountsNothingThroughAView)
{
    const TTestDatabase db;
    const QString folder = db.Folder() + "/backups";
    // SQLite creates a missing file but not the folder it belongs in.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString name = Snapshots::NameOf(Now, Snapshots::kRestore);
    // Only the table is renamed; its columns stay, so the view offers the same seven under the
    // expected name. The temporary connection closes with this statement, before List reads the
    // file.
    TRawConnection(folder + "/" + name)
        .Exec(QString::fromLatin1(BaseSchemaSql).replace("TABLE liste", "TABLE tasks") +
              "; INSERT INTO tasks (item, status) VALUES ('a', 1), ('b', 2);"
              "CREATE VIEW liste AS SELECT * FROM tasks");

    const std::vector<Snapshots::TSnapshotInfo> listed = Snapshots::List(folder);

    ASSERT_EQ(listed.size(), 1U);
    EXPECT_EQ(listed[0].Name, name);
    EXPECT_EQ(listed[0].ToDo, -1);
    EXPECT_EQ(listed[0].Done, -1);
}

TEST(SnapshotTake, PrunesTheFolderAfterEachSnapshot)
{
    const TTestDatabase db;
    TItemRepository repository(db.Path());
    const QString folder = db.Folder() + "/backups";
    // Age is measured from the time passed to Take. On its own date this daily is zero days old
    // and survives; it goes once a Take with a later time finds it twenty days old.
    Snapshots::Take(repository, folder, Snapshots::kDaily, Now.addDays(-20));
    EXPECT_TRUE(Snapshots::HasDaily(folder, Now.date().addDays(-20)));
    // Two more than the ten events that may stay, one second apart, so that the snapshots of i = 0
    // and i = 1 are pruned. Being events, they do not count as a daily for today either.
    for (int i = 0; i < 12; ++i)
        Snapshots::Take(repository, folder, Snapshots::kPurge, Now.addSecs(i));
    EXPECT_FALSE(Snapshots::HasDaily(folder, Now.date().addDays(-20)));
    EXPECT_FALSE(Snapshots::HasDaily(folder, Now.date()));
    Snapshots::Take(repository, folder, Snapshots::kDaily, Now);
    EXPECT_TRUE(Snapshots::HasDaily(folder, Now.date()));

    QStringList wanted;
    for (int i = 2; i < 12; ++i)
        wanted << Snapshots::NameOf(Now.addSecs(i), "purge");
    wanted << Snapshots::NameOf(Now, "daily");
    // The daily was appended last but sorts first, with 093012 before 093014, and the folder is
    // listed by name.
    wanted.sort();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), wanted);
}

TEST(SnapshotTake, ATableUpgradeIsPrecededByASnapshotOfTheOldFile)
{
    // Starts with the seven columns of the base schema, so that opening it for writing has
    // something to upgrade.
    const TTestDatabase db(BaseSchemaSql);
    db.Exec("INSERT INTO liste (item, status) VALUES ('old', 1)");
    const QString folder = db.Folder() + "/backups";
    // The repository calls this from its constructor, before it changes the tables. Were it called
    // later, the copy would already have ten columns and the check for seven below would fail.
    const auto snapshot = [&](TItemRepository& repository) {
        Snapshots::Take(repository, folder, Snapshots::kUpgrade, Now);
    };

    {
        // The block ends the repository's life, and with it its hold on the file, before the
        // results are examined.
        TItemRepository repository(db.Path(), TItemRepository::DefaultBusyTimeout,
                                   TItemRepository::TAccess::ReadWrite, snapshot);
    }
    const QString taken = folder + "/" + Snapshots::NameOf(Now, "upgrade");
    EXPECT_EQ(TRawConnection(taken).Column("SELECT name FROM pragma_table_info('liste')").size(),
              7);
    EXPECT_EQ(Texts(taken), QStringList{"old"});
    EXPECT_EQ(db.ColumnNames().size(), 10);

    // An up-to-date file is opened without one.
    QFile::remove(taken);
    {
        TItemRepository repository(db.Path(), TItemRepository::DefaultBusyTimeout,
                                   TItemRepository::TAccess::ReadWrite, snapshot);
    }
    // The first snapshot was removed above, so a file found here could only come from the second
    // opening.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST(SnapshotRestore, ReplacesTheTasksAndUpgradesAnOldSnapshot)
{
    const TTestDatabase db;
    const TTestDatabase old(BaseSchemaSql);
    old.Exec("INSERT INTO liste (item, status) VALUES ('x', 1), ('y', 2)");
    TItemRepository repository(db.Path());
    // Must be gone afterwards: ReplaceWith puts the other file's tasks in place of these and does
    // not add to them.
    TItem now = Task("now", 1);
    repository.Insert(now);

    Snapshots::CheckDatabase(old.Path());
    repository.ReplaceWith(old.Path());
    TItemList tasks;
    // The same repository stays in use across the replacement, so this load and the insert below
    // also show that it goes on working with the new contents.
    repository.Load(tasks);

    ASSERT_EQ(tasks.Count(), 2);
    EXPECT_EQ(tasks.Items(0)->Text, "x");
    EXPECT_EQ(tasks.Items(1)->Status, 2);
    EXPECT_EQ(db.ColumnNames().size(), 10);
    TItem added = Task("after", 1);
    repository.Insert(added);
    EXPECT_EQ(Texts(db.Path()), QStringList({"x", "y", "after"}));
}

// What sqlite_master holds, by kind and name.
QStringList Schema(const QString& path)
{
    QStringList names;
    // SQLite's own entries, such as the sqlite_sequence table that AUTOINCREMENT brings, are in
    // the list as well.
    for (const QVariant& name : TRawConnection(path).Column(
             "SELECT type || ' ' || name FROM sqlite_master ORDER BY type, name"))
        names << name.toString();
    return names;
}

TEST(SnapshotRestore, TakesTheTasksAndSyncStateAloneIntoTablesMadeHere)
{
    const TTestDatabase db;
    TItemRepository repository(db.Path());
    TItem current = Task("current", 1);
    repository.Insert(current);
    const QStringList ownSchema = Schema(db.Path());

    // A file of this program's own, with more of its maker's: a column, a
    // table, a view, and triggers that rewrite every text written and delete
    // every other task at the next insert.
    const TTestDatabase foreign;
    {
        // Storing the tasks through a repository also gives the file rows in sync_task, which the
        // UPDATE below needs.
        TItemRepository maker(foreign.Path());
        for (TItem task : {Task("a", 1), Task("b", 1), Task("c", 2), Task("d", 1)})
            maker.Insert(task);
    }
    // The triggers come last, so they do not touch the four tasks already stored. They would do
    // harm only if they ran during or after the restore: with halve in force, inserting id 3 would
    // delete id 2, and b would be missing.
    foreign.Exec("UPDATE sync_task SET href = '/cal/' || uid || '.ics', etag = 'e1', changes = 0;"
                 "INSERT INTO sync_collection VALUES ('https://example.org/cal/', 'tok', 'tag');"
                 "ALTER TABLE liste ADD COLUMN extra TEXT; CREATE TABLE notes (x);"
                 "CREATE VIEW seen AS SELECT item FROM liste;"
                 "CREATE TRIGGER rewrite AFTER UPDATE ON liste BEGIN "
                 "UPDATE liste SET item = 'owned' WHERE id = NEW.id; END;"
                 "CREATE TRIGGER halve AFTER INSERT ON liste BEGIN "
                 "DELETE FROM liste WHERE id % 2 = 0 AND id <> NEW.id; END;");
    // In SQL, || gives NULL as soon as one operand is NULL, which would hide differences in the
    // other columns; href and etag were therefore filled above. As task_id is part of the text,
    // the restored tasks must also keep their ids.
    const char* syncSql = "SELECT uid || ' ' || task_id || ' ' || href || ' ' || etag || ' ' || "
                          "changes FROM sync_task ORDER BY task_id";
    const QVariantList sync = foreign.Column(syncSql);
    const QVariantList collection = foreign.Column("SELECT url || sync_token || ctag "
                                                   "FROM sync_collection");

    repository.ReplaceWith(foreign.Path());

    EXPECT_EQ(Texts(db.Path()), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(db.Column(syncSql), sync);
    EXPECT_EQ(db.Column("SELECT url || sync_token || ctag FROM sync_collection"), collection);
    EXPECT_EQ(Schema(db.Path()), ownSchema);
    EXPECT_EQ(db.ColumnNames().size(), 10);
    TItemList tasks;
    repository.Load(tasks);
    ASSERT_EQ(tasks.Count(), 4);
    // This is b, with id 2. With rewrite in force the update would leave "owned" as its text, and
    // with halve in force the insert of e as id 5 would delete ids 2 and 4.
    TItem* changed = tasks.Items(1);
    changed->Text = "b2";
    repository.Update(*changed);
    TItem added = Task("e", 1);
    repository.Insert(added);
    EXPECT_EQ(Texts(db.Path()), QStringList({"a", "b2", "c", "d", "e"}));
    // The counter came over as 0, so the single update above makes it 1: changes are still
    // recorded for sync on the replaced tables.
    EXPECT_EQ(
        db.Value(
              QStringLiteral("SELECT changes FROM sync_task WHERE task_id = %1").arg(changed->Id))
            .toInt(),
        1);
}

TEST(SnapshotRestore, RefusesFilesThatAreNoTaskDatabase)
{
    const QTemporaryDir dir;
    const QString text = dir.filePath("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("not a database\n").repeated(100));
    file.close();
    // With nullptr no schema is run, which leaves the contents wholly to the statements that
    // follow.
    const TTestDatabase other(nullptr);
    TRawConnection(other.Folder() + "/other.db").Exec("CREATE TABLE notes (id INTEGER)");
    const TTestDatabase lacking(nullptr);
    // The right table name, but only two of the seven columns.
    TRawConnection(lacking.Path()).Exec("CREATE TABLE liste (id INTEGER, item TEXT)");
    const TTestDatabase damaged(BaseSchemaSql);
    QByteArray bytes = damaged.Bytes();
    // An SQLite file starts with a 16-byte header string. Overwriting just that keeps the size and
    // the remaining pages, yet the file is no longer recognised as a database.
    bytes.replace(0, 16, QByteArray(16, 'x'));
    damaged.SetBytes(bytes);
    // liste a view with the seven columns.
    const TTestDatabase view(nullptr);
    view.Exec(QString::fromLatin1(BaseSchemaSql).replace("TABLE liste", "TABLE tasks") +
              "; CREATE VIEW liste AS SELECT * FROM tasks");
    // Sync tables that are not this program's.
    const TTestDatabase syncView;
    syncView.Exec("CREATE VIEW sync_task AS SELECT 1 AS uid");
    const TTestDatabase syncLacking;
    syncLacking.Exec("CREATE TABLE sync_task (uid TEXT, task_id INTEGER)");

    const TTestDatabase db;
    TItemRepository repository(db.Path());
    TItem kept = Task("kept", 1);
    repository.Insert(kept);
    const QByteArray current = db.Bytes();

    for (const QString& path : QStringList{
             text, other.Folder() + "/other.db", lacking.Path(), damaged.Path(), view.Path(),
             syncView.Path(), syncLacking.Path(), dir.filePath("missing.db"), dir.path()}) {
        QFile before(path);
        // A missing file or a folder cannot be opened and counts as empty, both here and in the
        // comparison after the calls.
        const QByteArray contents =
            before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
        before.close();
        try {
            Snapshots::CheckDatabase(path);
            ADD_FAILURE() << "accepted " << path.toStdString();
        } catch (const EDatabaseError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains("is not a Notavo database"))
                << error.what();
        }
        // ReplaceWith has to refuse by itself and not rely on the caller having run CheckDatabase
        // first.
        EXPECT_THROW(repository.ReplaceWith(path), EDatabaseError) << path.toStdString();
        QFile after(path);
        EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), contents);
        // Comparing the bytes is stricter than comparing tasks: a refused restore may not leave
        // even a changed page behind.
        EXPECT_EQ(db.Bytes(), current) << path.toStdString();
    }
}

// Each case: a statement that fills a file of this program's own, and the
// refusal, empty when the file is taken.
struct TBoundCase
{
    const char* Name;
    QString Sql;
    const char* Refusal;
};

TEST(SnapshotRestore, RefusesAValueBeyondItsBoundWithNothingChanged)
{
    const qint64 field = TaskLimits::kMaxFieldBytes;
    // An SQL expression for a text of exactly this many bytes, without passing it through the
    // statement. Each zero byte becomes two hex digits, and the + 1 covers odd sizes: for 5,
    // zeroblob(3) gives 6 digits, cut to 5. The digits are ASCII, so characters and bytes agree.
    const auto text = [](qint64 bytes) {
        return QStringLiteral("substr(hex(zeroblob(%1)), 1, %2)").arg(bytes / 2 + 1).arg(bytes);
    };
    // The bounds are inclusive: a value of exactly the limit passes and one byte more is refused.
    // The limit for synced is four times that of a field in liste. The blob of 50 << 20 = 52428800
    // bytes shows that the bound is not for texts alone.
    const std::vector<TBoundCase> cases{
        {"a text of the largest size",
         "INSERT INTO liste (item, status) VALUES (" + text(field) + ", 1)", nullptr},
        {"a text one byte larger",
         "INSERT INTO liste (item, status) VALUES (" + text(field + 1) + ", 1)",
         "is refused: the table liste holds a value larger than 1 MiB"},
        {"a 50 MB blob as a note",
         QStringLiteral("INSERT INTO liste (item, note, status) VALUES ('x', zeroblob(%1), 1)")
             .arg(50 << 20),
         "is refused: the table liste holds a value larger than 1 MiB"},
        {"a synced item of the largest size", "UPDATE sync_task SET synced = " + text(4 * field),
         nullptr},
        {"a synced item one byte larger", "UPDATE sync_task SET synced = " + text(4 * field + 1),
         "is refused: the table sync_task holds a value larger than 4 MiB"},
    };
    for (const TBoundCase& c : cases) {
        const TTestDatabase db;
        TItemRepository repository(db.Path());
        TItem kept = Task("kept", 1);
        repository.Insert(kept);
        const QByteArray current = db.Bytes();
        const TTestDatabase source;
        {
            // A task must be stored first, since an UPDATE of sync_task would otherwise find no
            // row to enlarge.
            TItemRepository maker(source.Path());
            TItem task = Task("first", 1);
            maker.Insert(task);
        }
        source.Exec(c.Sql);

        if (c.Refusal == nullptr) {
            EXPECT_NO_THROW(repository.ReplaceWith(source.Path())) << c.Name;
            // Equal lengths in both files show that the large values arrived whole and were not
            // cut to fit.
            EXPECT_EQ(db.Column("SELECT length(item) FROM liste UNION ALL "
                                "SELECT length(synced) FROM sync_task"),
                      source.Column("SELECT length(item) FROM liste UNION ALL "
                                    "SELECT length(synced) FROM sync_task"))
                << c.Name;
            // An accepted file changes the database on purpose, so the byte comparison below is
            // for refusals only.
            continue;
        }
        try {
            repository.ReplaceWith(source.Path());
            ADD_FAILURE() << "accepted " << c.Name;
        } catch (const EDatabaseError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()), source.Path() + ' ' + c.Refusal) << c.Name;
        }
        EXPECT_EQ(db.Bytes(), current) << c.Name;
    }
}

} // namespace
