// The marks that the task database records for sync: every kind of local
// change, in the transaction of the change, and the upgrade of older files.
#include "../store/QtPrinters.h"
#include "../store/TestDatabase.h"
#include "exchange/TaskImport.h"
#include "store/Clock.h"
#include "store/ItemRepository.h"
#include "store/NewTask.h"
#include "store/TaskUid.h"
#include "sync/SyncState.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Stops the clock at the given moment, so that the stamps and the UIDs made from them are
// predictable. The setting is global and stays until Clock::Reset.
void SetNow(const QDateTime& moment)
{
    Clock::SetForTests([moment] { return moment; });
}

// Each row of sync_task as "text changes", the text of a deleted task as
// "gone ID"; in the order of the tasks.
constexpr const char* SummarySql =
    "SELECT ifnull((SELECT item FROM liste WHERE id = s.task_id), 'gone ' || s.gone_id) || ' ' || "
    "s.changes FROM sync_task s ORDER BY ifnull(s.task_id, s.gone_id)";

QStringList Strings(const QVariantList& values)
{
    QStringList strings;
    for (const QVariant& value : values)
        strings.append(value.toString());
    return strings;
}

// Three tasks a (to do), b (done), c (to do), all in step with a server.
class SyncMarks : public testing::Test
{
protected:
    // The tasks get the ids 1, 2 and 3. Each insert and the completion of b leave marks, so
    // MarkSent has to come last to bring all counters to 0.
    void SetUp() override
    {
        SetNow(QDateTime(QDate(2025, 6, 1), QTime(9, 15, 30, 125)));
        for (const char* text : {"a", "b", "c"})
            AddNewTask(FRepository, FTasks, QString::fromUtf8(text));
        FTasks.Items(1)->Status = 2;
        FRepository.Update(*FTasks.Items(1));
        for (const TSyncRecord& record : FState.Records())
            FState.MarkSent(record, "/tasks/" + record.Uid + ".ics", "\"1\"", "BEGIN:VCALENDAR");
    }
    // The clock is shared by the whole process; without the reset later tests would run at the
    // frozen time.
    void TearDown() override { Clock::Reset(); }

    QStringList Summary() const { return Strings(FDb.Column(SummarySql)); }
    // Gives the task in memory; a change to it reaches the file when it is passed to Update.
    TItem& Task(int index) { return *FTasks.Items(index); }

    // The order of these members matters: the repository opens the path of FDb, and FState works
    // through the repository.
    TTestDatabase FDb;
    TItemRepository FRepository{FDb.Path()};
    TItemList FTasks;
    TSyncState FState{FRepository};
};

// Guards the starting point of the other tests: a mark they find was made by their own change and
// not left over from SetUp.
TEST_F(SyncMarks, StartInStep)
{
    EXPECT_EQ(Summary(), QStringList({"a 0", "b 0", "c 0"}));
}

struct TChangeCase
{
    const char* Name;
    std::function<void(TItemRepository&, TItemList&, const TTestDatabase&)> Change;
    // The rows in order of task id; a deleted task stands where its old id puts it.
    QStringList Expected;
};

void PrintTo(const TChangeCase& c, std::ostream* out)
{
    *out << c.Name;
}

// SyncMarks already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SyncMarksOfChange : public SyncMarks, public testing::WithParamInterface<TChangeCase>
{
};

// Each change marks exactly the tasks it changed, once.
TEST_P(SyncMarksOfChange, MarksTheChangedTasksOnce)
{
    GetParam().Change(FRepository, FTasks, FDb);
    EXPECT_EQ(Summary(), GetParam().Expected);
}

// A task with dates of its own, as an import or a server would bring it, in contrast to
// AddNewTask, which stamps it with the clock.
TItem Imported(const char* text)
{
    TItem item;
    item.Text = QString::fromUtf8(text);
    item.Status = 1;
    item.DateCreation = DateTimeFromQDate(QDate(2020, 1, 2));
    item.DateModification = item.DateCreation;
    return item;
}

// All start from counters of 0, so one change gives 1. Deleting a, with id 1, leaves "gone 1 1":
// the row stays for the server's sake, and the deletion itself counts as the change. DeleteDone
// removes b, the one task with status 2, and leaves "gone 2 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncMarksOfChange,
    testing::Values(
        TChangeCase{"Add",
                    [](TItemRepository& r, TItemList& t, const TTestDatabase&) {
                        AddNewTask(r, t, QStringLiteral("d"));
                    },
                    {"a 0", "b 0", "c 0", "d 1"}},
        TChangeCase{"Import",
                    [](TItemRepository& r, TItemList&, const TTestDatabase&) {
                        std::vector<TItem> items{Imported("e"), Imported("f")};
                        r.InsertAsTheyAre(items);
                    },
                    {"a 0", "b 0", "c 0", "e 1", "f 1"}},
        TChangeCase{"Edit",
                    [](TItemRepository& r, TItemList& t, const TTestDatabase&) {
                        t.Items(0)->Text = QStringLiteral("a2");
                        t.Items(0)->Note = QStringLiteral("note");
                        // Two fields changed but written by one Update, hence one mark.
                        r.Update(*t.Items(0));
                    },
                    {"a2 1", "b 0", "c 0"}},
        TChangeCase{"Complete",
                    [](TItemRepository& r, TItemList& t, const TTestDatabase&) {
                        t.Items(2)->Status = 2;
                        r.Update(*t.Items(2));
                    },
                    {"a 0", "b 0", "c 1"}},
        TChangeCase{"Reopen",
                    [](TItemRepository& r, TItemList& t, const TTestDatabase&) {
                        t.Items(1)->Status = 1;
                        r.Update(*t.Items(1));
                    },
                    {"a 0", "b 1", "c 0"}},
        TChangeCase{
            "Delete",
            [](TItemRepository& r, TItemList& t, const TTestDatabase&) { r.Delete(*t.Items(0)); },
            {"gone 1 1", "b 0", "c 0"}},
        TChangeCase{"PurgeDone",
                    [](TItemRepository& r, TItemList&, const TTestDatabase&) { r.DeleteDone(); },
                    {"a 0", "gone 2 1", "c 0"}},
        TChangeCase{"ManualMove",
                    [](TItemRepository& r, TItemList& t, const TTestDatabase&) {
                        // a and c exchange positions 1 and 3, so both are marked, while b between
                        // them keeps its position and its 0.
                        std::swap(t.Items(0)->Pos, t.Items(2)->Pos);
                        r.UpdatePositions({t.Items(2), t.Items(0)});
                    },
                    {"a 1", "b 0", "c 1"}},
        // Older versions and other programs write through the same triggers.
        TChangeCase{"WriteByAnotherProgram",
                    [](TItemRepository&, TItemList&, const TTestDatabase& db) {
                        // Goes past the repository through a raw connection, so the marks can come
                        // from nothing but the triggers in the file: g gets one for its insert and
                        // c one for its new text.
                        db.Exec("INSERT INTO liste (item, status, date_creation) VALUES ('g', 1, "
                                "2460000.25); UPDATE liste SET item = 'c2' WHERE item = 'c'");
                    },
                    {"a 0", "b 0", "c2 1", "g 1"}}));

// The row of d has no server item yet, so the server has nothing to delete and the row goes with
// the task instead of becoming a tombstone.
TEST_F(SyncMarks, ATaskNeverSentLeavesNothingWhenDeleted)
{
    TItem* added = AddNewTask(FRepository, FTasks, QStringLiteral("d"));
    FRepository.Delete(*added);
    EXPECT_EQ(Summary(), QStringList({"a 0", "b 0", "c 0"}));
}

struct TFailureCase
{
    const char* Name;
    // A trigger that makes the write fail part-way.
    const char* RefuseSql;
    std::function<void(TItemRepository&, TItemList&)> Change;
};

void PrintTo(const TFailureCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SyncMarksOfFailedWrite : public SyncMarks, public testing::WithParamInterface<TFailureCase>
{
};

TEST_P(SyncMarksOfFailedWrite, LeavesNoMark)
{
    // The trigger is added after SetUp has done its writes, so it strikes the change under test
    // alone.
    FDb.Exec(GetParam().RefuseSql);
    EXPECT_ANY_THROW(GetParam().Change(FRepository, FTasks));
    EXPECT_EQ(Summary(), QStringList({"a 0", "b 0", "c 0"}));
    // Text, position and status in one string: "b22" is b at position 2 with status 2. This shows
    // that the tasks themselves were rolled back too, not just their marks.
    EXPECT_EQ(FDb.Column("SELECT item || pos || status FROM liste ORDER BY id"),
              QVariantList({"a11", "b22", "c31"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncMarksOfFailedWrite,
    testing::Values(
        TFailureCase{"Insert",
                     "CREATE TRIGGER refuse AFTER INSERT ON sync_task BEGIN "
                     "SELECT RAISE(ABORT, 'refused'); END",
                     [](TItemRepository& r, TItemList&) {
                         TItem item = Imported("d");
                         // The row in liste is already written when its trigger adds the row in
                         // sync_task and is refused; both have to disappear.
                         r.Insert(item);
                     }},
        TFailureCase{"Update",
                     "CREATE TRIGGER refuse AFTER UPDATE ON sync_task BEGIN "
                     "SELECT RAISE(ABORT, 'refused'); END",
                     [](TItemRepository& r, TItemList& t) {
                         t.Items(0)->Text = QStringLiteral("x");
                         r.Update(*t.Items(0));
                     }},
        // The first task's move and mark go back with the second's failure.
        TFailureCase{"MoveOfTheSecondTask",
                     "CREATE TRIGGER refuse BEFORE UPDATE OF pos ON liste WHEN NEW.item = 'c' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                     [](TItemRepository& r, TItemList& t) {
                         std::swap(t.Items(0)->Pos, t.Items(2)->Pos);
                         // a has to come first in this list, so that its new position is already
                         // written when the write of c is refused.
                         r.UpdatePositions({t.Items(0), t.Items(2)});
                     }},
        // The task is deleted, its tombstone refused.
        TFailureCase{"Purge",
                     "CREATE TRIGGER refuse BEFORE UPDATE ON sync_task WHEN NEW.task_id IS NULL "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                     [](TItemRepository& r, TItemList&) { r.DeleteDone(); }}));

// A task put back with its id and creation stamp (undo of a deletion) takes
// back its UID and server item; a new task that reuses the id does not.
TEST_F(SyncMarks, ATaskPutBackWithItsIdTakesBackItsServerItem)
{
    // Read before the deletion, because the row put back below must match the tombstone in both id
    // and creation stamp.
    const QString uid = FState.Records()[0].Uid;
    const QVariant created = FDb.Value("SELECT date_creation FROM liste WHERE id = 1");
    FRepository.Delete(Task(0));
    // 17 significant digits reproduce a double exactly. With fewer the stamp could differ in its
    // last bits and the row would be taken for a new task.
    FDb.Exec(QStringLiteral("INSERT INTO liste (id, item, status, date_creation) VALUES "
                            "(1, 'a', 1, %1)")
                 .arg(created.toDouble(), 0, 'g', 17));

    const TSyncRecord back = FState.Records()[0];
    EXPECT_EQ(back.Uid, uid);
    EXPECT_EQ(back.TaskId, 1);
    EXPECT_EQ(back.Href, "/tasks/" + uid + ".ics");
    // The deletion and the return are changes the server has not seen, so the task has to be sent
    // once more.
    EXPECT_TRUE(back.Dirty());
    // Still three rows: the tombstone was turned back into the task's row and no second one was
    // added.
    EXPECT_EQ(FDb.Value("SELECT count(*) FROM sync_task"), 3);
}

TEST_F(SyncMarks, ANewTaskReusingAnIdLeavesTheTombstone)
{
    FRepository.Delete(Task(2));
    // Id 3 is free after the deletion of c, but the creation stamp is another one. The tombstone
    // therefore stays, so that the server's copy of c can still be deleted, and z gets a row of
    // its own.
    FDb.Exec("INSERT INTO liste (id, item, status, date_creation) VALUES (3, 'z', 1, 2460001.5)");
    EXPECT_EQ(Summary(), QStringList({"a 0", "b 0", "gone 3 1", "z 1"}));
}

TEST_F(SyncMarks, AChangeMadeWhileSendingStaysMarked)
{
    // Read while the counter is 0, as a round does before it sends. The update below raises the
    // counter to 1, which this record does not know of.
    const TSyncRecord read = FState.Records()[0];
    Task(0).Text = QStringLiteral("a2");
    FRepository.Update(Task(0));
    // Must not clear a mark newer than the record it is given, or the text "a2" would never be
    // sent.
    FState.MarkSent(read, read.Href, "\"2\"", "sent");
    EXPECT_EQ(Summary(), QStringList({"a2 1", "b 0", "c 0"}));

    const TSyncRecord again = FState.Records()[0];
    // This record was read with the counter at 1 and nothing changed since, so the counter goes
    // back to 0.
    FState.MarkSent(again, again.Href, "\"3\"", "sent again");
    EXPECT_EQ(Summary(), QStringList({"a2 0", "b 0", "c 0"}));
    EXPECT_EQ(FState.Records()[0].ETag, "\"3\"");
    EXPECT_EQ(FState.Records()[0].Synced, "sent again");
}

TEST_F(SyncMarks, AnExportNamesEachTaskByTheUidOfItsServerItemAndAnImportKnowsIt)
{
    std::vector<TItem> items{Imported("from the phone")};
    // The insert gives the task its id, which MarkReceived needs, so the order is fixed; the
    // transaction keeps one from being stored without the other.
    FRepository.Transaction([&](TSqliteConnection&) {
        FRepository.InsertAsTheyAre(items);
        FState.MarkReceived(items[0].Id, "phone-1", "/tasks/phone-1.ics", "\"9\"", "text");
    });
    // Loaded afresh because FTasks does not know the task that was inserted past it.
    TItemList tasks;
    FRepository.Load(tasks);
    const QHash<qint64, QString> syncUids = FRepository.SyncUids();
    const QByteArray file = WriteTasks(TExchangeFormat::ICalendar, ExportOrder(tasks), syncUids);
    // The line end is part of the search, so a longer UID that merely begins with phone-1 would
    // not match.
    EXPECT_TRUE(file.contains("UID:phone-1\r\n")) << file.constData();
    // The fourth task is the received one. The UID it would have had as a local task must not
    // appear, or the phone would take it for another task.
    EXPECT_FALSE(file.contains(QByteArray("UID:" + StableUid(*tasks.Items(3)).toUtf8())));
    // A task made here keeps its stable UID.
    EXPECT_TRUE(file.contains(QByteArray("UID:" + StableUid(*tasks.Items(0)).toUtf8() + "\r\n")));

    // The phone's copy, renamed there since, is the task held already.
    TExchangeTask copy;
    copy.Uid = QStringLiteral("phone-1");
    copy.Item.Text = QStringLiteral("renamed on the phone");
    // The texts differ, so the UID alone identifies the copy. PlanImport is given the UIDs, while
    // ImportTasks takes no such argument and has the repository to get them from.
    EXPECT_EQ(PlanImport(tasks, {copy}, TExchangeFormat::ICalendar, syncUids).Skipped, 1);
    EXPECT_EQ(ImportTasks(FRepository, tasks, {copy}, TExchangeFormat::ICalendar).Skipped, 1);
}

TEST_F(SyncMarks, AReceivedTaskIsWrittenWithItsStateOrNotAtAll)
{
    std::vector<TItem> items{Imported("from the phone")};
    FRepository.Transaction([&](TSqliteConnection&) {
        FRepository.InsertAsTheyAre(items);
        FState.MarkReceived(items[0].Id, "phone-1", "/tasks/phone-1.ics", "\"9\"", "text");
    });
    // changes is 0 although the insert marks a new task: MarkReceived clears that mark, or the
    // task would go straight back to the server.
    EXPECT_EQ(FDb.Value("SELECT uid || ' ' || href || ' ' || etag || ' ' || changes FROM "
                        "sync_task WHERE task_id = 4"),
              "phone-1 /tasks/phone-1.ics \"9\" 0");

    std::vector<TItem> failed{Imported("lost")};
    EXPECT_ANY_THROW(FRepository.Transaction([&](TSqliteConnection&) {
        FRepository.InsertAsTheyAre(failed);
        // The same UID twice breaks the table's key.
        FState.MarkReceived(failed[0].Id, "phone-1", "/tasks/other.ics", "\"1\"", "text");
    }));
    // The insert itself had succeeded; it was undone together with the refused MarkReceived.
    EXPECT_EQ(FDb.Value("SELECT count(*) FROM liste WHERE item = 'lost'"), 0);
    EXPECT_EQ(Summary(), QStringList({"a 0", "b 0", "c 0", "from the phone 0"}));
    // The repository writes on afterwards in transactions of their own.
    AddNewTask(FRepository, FTasks, QStringLiteral("d"));
    EXPECT_EQ(FDb.Value("SELECT count(*) FROM liste WHERE item = 'd'"), 1);
}

// Deleted here while changed on the server: the task comes back in place of
// its tombstone.
TEST_F(SyncMarks, AReceivedTaskTakesThePlaceOfItsTombstone)
{
    // Kept from before the deletion, since the UID and href are needed below to give the returning
    // task its old identity.
    const TSyncRecord deleted = FState.Records()[2];
    FRepository.Delete(Task(2));
    std::vector<TItem> back{Imported("c changed there")};
    FRepository.Transaction([&](TSqliteConnection&) {
        FRepository.InsertAsTheyAre(back);
        // The tombstone still holds this UID, and a UID may occur only once, so its row has to
        // give way to the received task.
        FState.MarkReceived(back[0].Id, deleted.Uid, deleted.Href, "\"5\"", "text");
    });
    EXPECT_EQ(Summary(), QStringList({"a 0", "b 0", "c changed there 0"}));
    EXPECT_EQ(FState.Records()[2].Uid, deleted.Uid);
}

TEST_F(SyncMarks, ForgettingTheServerItem)
{
    FRepository.Delete(Task(0));
    const std::vector<TSyncRecord> records = FState.Records();
    // Tombstones come after the living tasks in Records(), so back() is the deleted a and
    // records[0] is b.
    ASSERT_TRUE(records.back().Tombstone());
    // Forgetting a tombstone removes its row. Forgetting a living task, as in the next line, keeps
    // the row but drops its href and marks it, so that it is sent as a new item.
    FState.Forget(records.back().Uid);
    FState.Forget(records[0].Uid);
    EXPECT_EQ(Summary(), QStringList({"b 1", "c 0"}));
    EXPECT_TRUE(FState.Records()[0].Href.isEmpty());

    FState.SetCollection("/tasks/", {"token-1", "ctag-1"});
    // b already had a mark and stays at 1, while c, in step until now, gets one. The token goes as
    // well, since it describes a state that no longer applies.
    FState.ForgetServer();
    EXPECT_EQ(Summary(), QStringList({"b 1", "c 1"}));
    EXPECT_EQ(FDb.Value("SELECT count(*) FROM sync_task WHERE href IS NOT NULL OR etag IS NOT "
                        "NULL OR synced IS NOT NULL"),
              0);
    EXPECT_TRUE(FState.Collection("/tasks/").SyncToken.isEmpty());
}

TEST_F(SyncMarks, TheCollectionStateIsKeptPerUrl)
{
    FState.SetCollection("/tasks/", {"token-1", "ctag-1"});
    FState.SetCollection("/other/", {QString(), "ctag-9"});
    // A second call for the same URL replaces the token and tag and leaves the other collection
    // alone; a URL never set gives empty values.
    FState.SetCollection("/tasks/", {"token-2", "ctag-2"});
    EXPECT_EQ(FState.Collection("/tasks/").SyncToken, "token-2");
    EXPECT_EQ(FState.Collection("/tasks/").CTag, "ctag-2");
    EXPECT_TRUE(FState.Collection("/other/").SyncToken.isEmpty());
    EXPECT_EQ(FState.Collection("/other/").CTag, "ctag-9");
    EXPECT_TRUE(FState.Collection("/none/").CTag.isEmpty());
}

// The items written since the token kept stay until a round that read them
// is done; one written again meanwhile stays for the next round; sync set up
// anew forgets them.
TEST_F(SyncMarks, WrittenItemsStayUntilARoundTakesThemIn)
{
    // Each item as "href etag". An empty ETag leaves the blank at the end, as for c below.
    const auto hrefs = [this] {
        QStringList written;
        for (const TWrittenItem& item : FState.Written())
            written.append(item.Href + u' ' + item.ETag);
        return written;
    };
    FState.MarkWritten("/tasks/a.ics", "\"1\"");
    FState.MarkWritten("/tasks/b.ics", "\"1\"");
    const std::vector<TWrittenItem> read = FState.Written();
    // Written after the snapshot: the entry of b is replaced, not doubled, and now differs from
    // the one in read.
    FState.MarkWritten("/tasks/b.ics", "\"2\"");
    FState.MarkWritten("/tasks/c.ics", QString());
    EXPECT_EQ(hrefs(), QStringList({"/tasks/a.ics \"1\"", "/tasks/b.ics \"2\"", "/tasks/c.ics "}));

    // Removes a, which is unchanged since the snapshot. b stays because its ETag has moved from
    // "1" to "2", and c because the snapshot does not contain it.
    FState.Confirm(read);
    EXPECT_EQ(hrefs(), QStringList({"/tasks/b.ics \"2\"", "/tasks/c.ics "}));
    FState.Confirm(FState.Written());
    EXPECT_TRUE(hrefs().isEmpty());

    FState.MarkWritten("/tasks/a.ics", "\"3\"");
    FState.ForgetServer();
    EXPECT_TRUE(hrefs().isEmpty());
}

// The UID a task is synced under is the one it is exported under, at once
// and after reading the file again, whatever the millisecond of its stamp.
TEST(SyncUid, IsTheExportedUid)
{
    TTestDatabase db;
    TItemRepository repository(db.Path());
    TItemList tasks;
    // The values sit at both ends of the second and around its middle, where rounding a stamp
    // could shift the millisecond. At 23:59:59.999 such a shift would even change the day.
    for (int ms : {0, 1, 499, 500, 501, 998, 999}) {
        SetNow(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59, ms)));
        AddNewTask(repository, tasks, QString::number(ms));
    }
    SetNow(QDateTime(QDate(1899, 12, 29), QTime(6, 0, 0, 7)));
    AddNewTask(repository, tasks, QStringLiteral("before the base day"));
    Clock::Reset();

    QStringList fresh;
    for (const TItem* task : tasks)
        fresh.append(StableUid(*task));
    // The list is emptied and read back, so the second set of UIDs comes from the stamps as the
    // file holds them.
    tasks.Clear();
    repository.Load(tasks);
    QStringList loaded;
    for (const TItem* task : tasks)
        loaded.append(StableUid(*task));
    const QStringList stored = Strings(db.Column("SELECT uid FROM sync_task ORDER BY task_id"));
    // The UID stored with the sync row has to equal the one StableUid computes, both from the
    // stamp in memory and from the one read back. A difference in one millisecond would give a
    // task two identities.
    EXPECT_EQ(stored, fresh);
    EXPECT_EQ(stored, loaded);
    // The task made at millisecond 1: the UID ends with the milliseconds, padded to three digits.
    EXPECT_TRUE(stored[1].endsWith("001")) << stored[1].toStdString();
}

// An existing file gains the sync tables: every task gets its UID and is
// marked for the first sync; liste stays as it was, declaration and rows.
TEST(SyncUpgrade, AddsTheTablesAndLeavesListeAsItWas)
{
    const TTestDatabase db;
    // The rows mix what an older file can hold: dates as numbers, as text and as NULL, notes
    // filled, empty and NULL, and ids with gaps.
    db.Exec("INSERT INTO liste (id, item, note, status, date_creation, date_modification, "
            "priority, due_date, pos) VALUES (1, 'a', 'n', 1, 2460000.7, 2460000.8, 2, "
            "2460003.5, 5), (4, 'b', '', 2, '2024-03-01 18:30:15', NULL, 0, NULL, 1), "
            "(9, 'c', NULL, 1, NULL, NULL, 0, NULL, 2)");
    // quote() keeps NULL, an empty text and a number apart. It is also needed for the joining,
    // since || with a bare NULL would turn the whole row into NULL.
    const char* dumpSql = "SELECT quote(id) || quote(id_source) || quote(item) || quote(note) || "
                          "quote(date_creation) || quote(date_modification) || quote(status) || "
                          "quote(priority) || quote(due_date) || quote(pos) FROM liste ORDER BY id";
    const QVariantList before = db.Column(dumpSql);
    // The text of the CREATE TABLE statement as SQLite keeps it; altering the table would change
    // it.
    const QVariant declaration = db.Value("SELECT sql FROM sqlite_master WHERE name = 'liste'");

    int snapshots = 0;
    // The repository is closed when the lambda returns, so the second call opens the file anew, as
    // the next start of the program would.
    const auto open = [&] {
        TItemRepository repository(db.Path(), TItemRepository::DefaultBusyTimeout,
                                   TItemRepository::TAccess::ReadWrite,
                                   [&](TItemRepository&) { ++snapshots; });
        TItemList tasks;
        repository.Load(tasks);
        QStringList uids;
        for (const TItem* task : tasks)
            uids.append(StableUid(*task));
        return uids;
    };
    const QStringList uids = open();

    // The callback ran once, for the one upgrade; it is the hook for taking a snapshot of the
    // file.
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(db.Column(dumpSql), before);
    EXPECT_EQ(db.Value("SELECT sql FROM sqlite_master WHERE name = 'liste'"), declaration);
    EXPECT_EQ(Strings(db.Column("SELECT uid FROM sync_task ORDER BY task_id")), uids);
    EXPECT_EQ(db.Column("SELECT task_id || ' ' || changes || ' ' || quote(href) FROM sync_task "
                        "ORDER BY task_id"),
              QVariantList({"1 1 NULL", "4 1 NULL", "9 1 NULL"}));

    // Opened again: nothing to upgrade, no snapshot, nothing marked twice.
    EXPECT_EQ(open(), uids);
    EXPECT_EQ(snapshots, 1);
    // Still one mark for each of the three tasks.
    EXPECT_EQ(db.Value("SELECT sum(changes) FROM sync_task"), 3);
}

// A file synced by the version before, which kept no written items, gains
// their table and keeps its sync state.
TEST(SyncUpgrade, AFileWithoutTheWrittenItemsGainsTheirTable)
{
    const TTestDatabase db;
    {
        TItemRepository repository(db.Path());
        TItemList tasks;
        AddNewTask(repository, tasks, QStringLiteral("a"));
        TSyncState state(repository);
        state.MarkSent(state.Records().front(), "/tasks/a.ics", "\"1\"", "BEGIN:VCALENDAR");
    }
    // Leaves the file as one that has the sync rows but not this table. The repository above is
    // closed by then.
    db.Exec("DROP TABLE sync_written");
    TItemRepository repository(db.Path());
    TSyncState state(repository);
    // Writes to the table that was dropped, so this fails unless opening the file has created it
    // again.
    state.MarkWritten("/tasks/a.ics", "\"1\"");
    const std::vector<TWrittenItem> written = state.Written();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front().Href, "/tasks/a.ics");
    // The href is kept and the counter is still 0: this upgrade must not mark a task that is
    // already in step.
    EXPECT_EQ(db.Value("SELECT href || ' ' || changes FROM sync_task"), "/tasks/a.ics 0");
}

TEST(SyncUpgrade, ABaseTableGainsColumnsAndTablesInOneStep)
{
    const TTestDatabase db(BaseSchemaSql);
    db.Exec("INSERT INTO liste (id, item, status) VALUES (3, 'a', 1)");
    {
        // Opening the file is enough to upgrade it, so nothing else is done before it is closed
        // again.
        TItemRepository repository(db.Path());
    }
    // The UID consists of the id and the creation stamp; the row has no date, which counts as 0.
    EXPECT_EQ(db.Value("SELECT task_id || ' ' || uid FROM sync_task"), "3 notavo-3-0");
    // The new pos column is filled from the id, so the tasks keep their order.
    EXPECT_EQ(db.Value("SELECT pos FROM liste"), 3);
}

// The work of inserting one task into the file, its triggers included: the
// steps of SQLite's virtual machine.
int StepsOfInsert(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO liste (item, status) VALUES ('new', 1)", -1, &insert,
                       nullptr);
    // The insert is real and stays in the file, so every measurement leaves one more task behind.
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
    // The steps of the triggers are included, as they run as part of this statement. The counter
    // belongs to the statement and has to be read before it is finalized; the 0 leaves it without
    // a reset.
    const int steps = sqlite3_stmt_status(insert, SQLITE_STMTSTATUS_VM_STEP, 0);
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return steps;
}

// Leaves count more tasks deleted while their items stay on the server.
void AddTombstones(const QString& path, int count)
{
    TItemRepository repository(path);
    TItemList tasks;
    TSyncState state(repository);
    for (int i = 0; i < count; ++i)
        AddNewTask(repository, tasks, QStringLiteral("gone %1").arg(i));
    // Needed before the deletions: a task that was never sent would vanish without a tombstone.
    for (const TSyncRecord& record : state.Records())
        state.MarkSent(record, "/tasks/" + record.Uid + ".ics", "\"1\"", "BEGIN:VCALENDAR");
    for (const TItem* task : tasks)
        repository.Delete(*task);
}

// An insert finds a tombstone of its id through an index: its work does not
// grow with the tombstones, so that adding n tasks never steps through them
// n times. A file of an older version, whose trigger searched without the
// index, is mended when opened.
TEST(SyncUpgrade, AnInsertDoesNotStepThroughTheTombstones)
{
    const TTestDatabase db;
    AddTombstones(db.Path(), 1);
    const int withOne = StepsOfInsert(db.Path());
    AddTombstones(db.Path(), 50);
    // 51 tombstones instead of one, and the number of steps must be exactly equal. A search
    // through the rows would add steps for each of them.
    EXPECT_EQ(StepsOfInsert(db.Path()), withOne);

    // Puts the file back to a state without the index and with a trigger that looks for the
    // tombstone by gone_id among all rows.
    db.Exec("DROP INDEX sync_task_gone; DROP TRIGGER sync_task_added; "
            "CREATE TRIGGER sync_task_added AFTER INSERT ON liste BEGIN "
            "UPDATE sync_task SET task_id = NEW.id, gone_id = NULL, gone_created = NULL, "
            "changes = changes + 1 WHERE task_id IS NULL AND gone_id = NEW.id "
            "AND gone_created IS NEW.date_creation; "
            "INSERT INTO sync_task (uid, task_id, changes) SELECT 'notavo-' || NEW.id, NEW.id, 1 "
            "WHERE NOT EXISTS (SELECT 1 FROM sync_task WHERE task_id = NEW.id); END");
    int snapshots = 0;
    // A temporary, destroyed at the end of the statement, so the file is closed again before it is
    // inspected.
    TItemRepository(db.Path(), TItemRepository::DefaultBusyTimeout,
                    TItemRepository::TAccess::ReadWrite, [&](TItemRepository&) { ++snapshots; });
    // All tables are present here, so the upgrade must have been set off by the index and the
    // trigger.
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(StepsOfInsert(db.Path()), withOne);
}

} // namespace
