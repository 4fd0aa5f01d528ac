#include "store/SyncMarks.h"

#include "store/SqliteConnection.h"
#include "store/SqliteStatement.h"
#include "store/TaskUid.h"

#include <QByteArray>

namespace {

constexpr const char* CreateTablesSql =
    "CREATE TABLE IF NOT EXISTS sync_task (uid TEXT PRIMARY KEY NOT NULL, "
    "task_id INTEGER UNIQUE, href TEXT, etag TEXT, synced TEXT, "
    "changes INTEGER NOT NULL DEFAULT 0, gone_id INTEGER, gone_created REAL);"
    "CREATE TABLE IF NOT EXISTS sync_collection (url TEXT PRIMARY KEY NOT NULL, "
    "sync_token TEXT, ctag TEXT);"
    "CREATE TABLE IF NOT EXISTS sync_written (href TEXT PRIMARY KEY NOT NULL, etag TEXT)";

// The tombstones by the id of their task: every insert into liste looks its
// id up there, and without the index each insert would step through every
// tombstone. Files of older versions gain it on their next opening.
constexpr const char* GoneIndex = "sync_task_gone";

// The names of the triggers; Present looks for the last one created.
constexpr const char* LastTrigger = "sync_task_deleted";

// A new UID for a task: its stable one unless a row holds that already.
QByteArray NewUidSql(const char* id, const char* created)
{
    const QByteArray stable = StableUidSql(id, created);
    return "(CASE WHEN EXISTS (SELECT 1 FROM sync_task WHERE uid = " + stable +
           ") THEN 'notavo-' || lower(hex(randomblob(16))) ELSE " + stable + " END)";
}

QByteArray TriggersSql()
{
    // A task put back with its id and creation stamp takes back the row of
    // its tombstone (and so its UID and href); any other new task gets a row.
    // The tombstone is found by its id ("+" keeps the search off the index of
    // task_id, where every tombstone lies under NULL).
    const QByteArray added =
        "CREATE TRIGGER IF NOT EXISTS sync_task_added AFTER INSERT ON liste BEGIN "
        "UPDATE sync_task SET task_id = NEW.id, gone_id = NULL, gone_created = NULL, "
        "changes = changes + 1 WHERE gone_id = NEW.id AND +task_id IS NULL "
        "AND gone_created IS NEW.date_creation; "
        "INSERT INTO sync_task (uid, task_id, changes) SELECT " +
        NewUidSql("NEW.id", "NEW.date_creation") +
        ", NEW.id, 1 WHERE NOT EXISTS (SELECT 1 FROM sync_task WHERE task_id = NEW.id); END;";
    const QByteArray changed =
        "CREATE TRIGGER IF NOT EXISTS sync_task_changed AFTER UPDATE ON liste BEGIN "
        "UPDATE sync_task SET changes = changes + 1 WHERE task_id = NEW.id; END;";
    // A task never on the server leaves nothing; one that is stays as a
    // tombstone until the server's copy is deleted.
    const QByteArray deleted =
        QByteArray("CREATE TRIGGER IF NOT EXISTS ") + LastTrigger +
        " AFTER DELETE ON liste BEGIN "
        "DELETE FROM sync_task WHERE task_id = OLD.id AND href IS NULL; "
        "UPDATE sync_task SET task_id = NULL, gone_id = OLD.id, gone_created = "
        "OLD.date_creation, changes = changes + 1 WHERE task_id = OLD.id; END;";
    return added + changed + deleted;
}

} // namespace

bool SyncMarks::Present(TSqliteConnection& connection)
{
    TSqliteStatement find(connection,
                          "SELECT count(*) FROM sqlite_master WHERE (type = 'table' AND name IN "
                          "('sync_task', 'sync_collection', 'sync_written')) OR (type = "
                          "'trigger' AND name = :last) OR (type = 'index' AND name = :index)");
    find.BindText(":last", QString::fromLatin1(LastTrigger));
    find.BindText(":index", QString::fromLatin1(GoneIndex));
    const TStatementReset reset(find);
    return find.Step() && find.ColumnInt(0) == 5;
}

QHash<qint64, QString> SyncMarks::Uids(TSqliteConnection& connection)
{
    QHash<qint64, QString> uids;
    if (!Present(connection))
        return uids;
    TSqliteStatement select(connection,
                            "SELECT task_id, uid FROM sync_task WHERE task_id IS NOT NULL");
    while (select.Step())
        uids.insert(select.ColumnInt64(0), select.ColumnText(1));
    return uids;
}

void SyncMarks::CreateTables(TSqliteConnection& connection)
{
    connection.Execute(CreateTablesSql);
    const QByteArray index = QByteArray("CREATE INDEX IF NOT EXISTS ") + GoneIndex +
                             " ON sync_task (gone_id) WHERE gone_id IS NOT NULL";
    connection.Execute(index.constData());
}

void SyncMarks::Ensure(TSqliteConnection& connection)
{
    if (Present(connection))
        return;
    CreateTables(connection);
    // Older versions' insert trigger searched the tombstones without the index.
    connection.Execute("DROP TRIGGER IF EXISTS sync_task_added");
    const QByteArray backfill =
        "INSERT INTO sync_task (uid, task_id, changes) SELECT " + NewUidSql("id", "date_creation") +
        ", id, 1 FROM liste WHERE id NOT IN (SELECT task_id FROM sync_task WHERE task_id IS "
        "NOT NULL) ORDER BY id";
    connection.Execute(backfill.constData());
    connection.Execute(TriggersSql().constData());
}
