/*
 * Checks what TItemRepository writes to the table liste and what it loads from it. Most tests act
 * through FRepository and then read the file through FDb, so a mistake made equally in writing and
 * reading does not hide. The clock is fixed, which makes the date stamps predictable. Further
 * tests make writes fail, through a trigger, a duplicate id or another connection's lock, and
 * expect the file to be unchanged, while the task in memory keeps its new stamps.
 */
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "store/Clock.h"
#include "store/DatabaseError.h"
#include "store/ItemRepository.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Both moments have milliseconds, so a stamp stored with less precision would show.
const QDateTime Created(QDate(2024, 3, 1), QTime(18, 30, 15, 250));
const QDateTime Modified(QDate(2024, 3, 5), QTime(7, 5, 0, 125));

void SetNow(const QDateTime& moment)
{
    // The moment is captured by value, because the clock keeps the function after SetNow has
    // returned.
    Clock::SetForTests([moment] { return moment; });
}

std::unique_ptr<TItem> NewTask(const QString& text, qint32 status = 1, qint32 pos = 0)
{
    auto item = std::make_unique<TItem>();
    item->Text = text;
    item->Status = status;
    item->Pos = pos;
    return item;
}

// Every test starts at the moment Created; a test that needs a later stamp calls SetNow(Modified)
// itself. TearDown restores the real clock even when a test fails.
class Repository : public testing::Test
{
protected:
    void SetUp() override { SetNow(Created); }
    void TearDown() override { Clock::Reset(); }

    // One row as SQLite's own date functions read it.
    QVariant Row(qint64 id, const char* columns) const
    {
        // The text in columns goes into the statement as it stands, so it can be a column or a
        // whole SQL expression over the row.
        return FDb.Value(QStringLiteral("SELECT %1 FROM liste WHERE id = %2")
                             .arg(QString::fromUtf8(columns))
                             .arg(id));
    }

    // Declared before FRepository, since members are built in this order and the repository needs
    // the path of an existing database.
    TTestDatabase FDb;
    // Writes against another connection's lock give up quickly.
    TItemRepository FRepository{FDb.Path(), std::chrono::milliseconds(50)};
};

TEST_F(Repository, InsertWritesEveryValueWithOneStampForBothDates)
{
    TItem item;
    item.IdSource = 9;
    item.Text = QStringLiteral("Acheter du café ☕");
    item.Status = 1;
    item.Priority = 3;
    item.DueDate = DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 8), QTime(18, 30)));
    item.Pos = 7;

    FRepository.Insert(item);

    // Insert writes the new row's id back into the task.
    EXPECT_EQ(item.Id, FDb.Value("SELECT max(id) FROM liste").toLongLong());
    EXPECT_EQ(item.DateCreation, DateTimeFromQDateTime(Created));
    EXPECT_EQ(item.DateModification, item.DateCreation);
    // typeof(note) shows that a note never set is stored as an empty text, not as NULL, which
    // would also turn the whole joined string into NULL.
    EXPECT_EQ(Row(item.Id, "id_source || '|' || item || '|' || typeof(note) || ':' || note || '|' "
                           "|| status || '|' || priority || '|' || pos"),
              QStringLiteral("9|Acheter du café ☕|text:|1|3|7"));
    // Julian day numbers of the local wall-clock moments, as SQLite reads them.
    EXPECT_EQ(Row(item.Id, "strftime('%Y-%m-%d %H:%M:%f', date_creation)"),
              "2024-03-01 18:30:15.250");
    EXPECT_EQ(Row(item.Id, "date_creation = date_modification"), 1);
    // The due day without its time of day: a number ending in .5.
    EXPECT_EQ(Row(item.Id, "due_date"), 2460377.5);

    TItem next;
    next.Text = QStringLiteral("next");
    FRepository.Insert(next);
    EXPECT_GT(next.Id, item.Id);
}

// The time is cut off before the day is stored, so 45352.75 and 45352 give the same number. Zero
// and negative due dates mean none and become NULL.
TEST_F(Repository, DueDateIsStoredAsItsDayOrNull)
{
    const struct
    {
        TDateTime Due;
        QVariant Stored;
    } cases[] = {{45352.75, 2460370.5}, {45352, 2460370.5}, {0, QVariant()}, {-3.5, QVariant()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Due);
        TItem item;
        item.DueDate = c.Due;
        FRepository.Insert(item);
        EXPECT_EQ(Row(item.Id, "due_date"), c.Stored);
        // Update binds it the same way.
        FDb.Exec(QStringLiteral("UPDATE liste SET due_date = 'x' WHERE id = %1").arg(item.Id));
        // The 'x' put into the column must be replaced, so an update that skipped due_date would
        // be noticed.
        FRepository.Update(item);
        EXPECT_EQ(Row(item.Id, "due_date"), c.Stored);
    }
}

TEST_F(Repository, UpdateWritesTheTaskAndStampsOnlyModification)
{
    auto item = NewTask("first", 1, 4);
    item->IdSource = 9;
    item->Priority = 2;
    item->DueDate = 45352;
    FRepository.Insert(*item);

    // From here a new stamp differs from the one written by the insert.
    SetNow(Modified);
    item->Text = QStringLiteral("changed");
    item->Note = QStringLiteral("line 1\nline 2");
    item->Status = 2;
    item->Priority = 4;
    item->DueDate = 0;
    // Neither of these is written by an update.
    item->IdSource = 77;
    item->Pos = 99;
    item->DateCreation = 1;
    // The row must keep the source 9 and position 4 it was inserted with, although the task now
    // holds 77 and 99.
    FRepository.Update(*item);

    EXPECT_EQ(item->DateModification, DateTimeFromQDateTime(Modified));
    EXPECT_EQ(Row(item->Id, "item || '|' || note || '|' || status || '|' || priority || '|' || "
                            "typeof(due_date) || '|' || id_source || '|' || pos"),
              "changed|line 1\nline 2|2|4|null|9|4");
    // The creation date in the row survives, even though the task's own copy was overwritten with
    // 1.
    EXPECT_EQ(Row(item->Id, "strftime('%Y-%m-%d %H:%M:%f', date_creation)"),
              "2024-03-01 18:30:15.250");
    EXPECT_EQ(Row(item->Id, "strftime('%Y-%m-%d %H:%M:%f', date_modification)"),
              "2024-03-05 07:05:00.125");
}

TEST_F(Repository, LoadGivesBackWhatWasInserted)
{
    TItem item;
    item.IdSource = 5;
    item.Text = QStringLiteral("Écrire à Zoë");
    item.Note = QStringLiteral("two\nlines");
    item.Status = 2;
    item.Priority = 1;
    item.DueDate = 45360.75;
    item.Pos = -3;
    FRepository.Insert(item);

    TItemList items;
    // A second repository on the same file reads the row, so nothing can come from the state of
    // the one that wrote it.
    TItemRepository(FDb.Path()).Load(items);

    ASSERT_EQ(items.Count(), 1);
    const TItem& loaded = *items.Items(0);
    EXPECT_EQ(loaded.Id, item.Id);
    EXPECT_EQ(loaded.IdSource, 5);
    EXPECT_EQ(loaded.Text, item.Text);
    EXPECT_EQ(loaded.Note, item.Note);
    EXPECT_EQ(loaded.Status, 2);
    EXPECT_EQ(loaded.Priority, 1);
    // The due date was 45360.75 in memory; only its day was stored.
    EXPECT_EQ(loaded.DueDate, 45360);
    EXPECT_EQ(loaded.Pos, -3);
    EXPECT_EQ(QDateTimeFromDateTime(loaded.DateCreation), Created);
    EXPECT_EQ(QDateTimeFromDateTime(loaded.DateModification), Created);
}

// Status 2 is kept, while 0, 3, 5 and NULL all load as 1. Priorities 7 and -1, which lie outside
// the accepted range, load as 0, and 4 is kept. NULL texts load as empty ones.
TEST_F(Repository, LoadEmptiesTheListAndNormalisesStatusAndPriority)
{
    FDb.Exec("INSERT INTO liste (id, item, note, status, priority) VALUES "
             "(4, 'a', NULL, 0, 7), (2, NULL, 'n', 3, -1), (9, 'c', '', NULL, 4), "
             "(11, 'd', '', 2, 0), (12, 'e', '', 5, 2)");
    TItemList items;
    // This task was never stored and must be gone after the load.
    items.Add(NewTask("stale"));

    FRepository.Load(items);

    QStringList loaded;
    for (const TItem* item : items)
        loaded.append(QStringLiteral("%1:%2:%3:%4:%5")
                          .arg(item->Id)
                          .arg(item->Text, item->Note)
                          .arg(item->Status)
                          .arg(item->Priority));
    // The rows were inserted with id 4 before id 2, but the list comes back in id order.
    EXPECT_EQ(loaded, QStringList({"2::n:1:0", "4:a::1:0", "9:c::1:4", "11:d::2:0", "12:e::1:2"}));
    // Loading changes nothing in the file.
    EXPECT_EQ(Row(12, "status"), 5);
}

// Each stored form goes into all three date columns of one row. The two stamps keep their time,
// while the due date is reduced to its day: 2460371 is noon, so it loads as 45352.5 for the stamps
// and 45352 for the due date. SQLite reads 9e999 as infinity.
TEST_F(Repository, LoadReadsEveryStoredFormOfADateTime)
{
    const struct
    {
        const char* Stored;
        TDateTime Moment;
        TDateTime Due;
    } cases[] = {
        {"NULL", 0, 0},
        {"2460370.5", 45352, 45352},
        {"2460371.25", 45352.75, 45352},
        {"2460371", 45352.5, 45352},
        {"45352.25", 45352.25, 45352},
        {"1721059.5", 1721059.5, 1721059},
        {"'2024-03-01'", 45352, 45352},
        {"'2024-03-01T18:00:00'", 45352.75, 45352},
        {"'2024-03-01 06:00:00.500'", 45352.25 + 0.5 / 86400, 45352},
        {"'not a date'", 0, 0},
        // Beyond the days a date can hold: no date.
        {"1e300", 0, 0},
        {"9e999", 0, 0},
        {"-9e999", 0, 0},
        {"'99999-01-01'", 0, 0},
    };
    // The ids are assigned in rising order, so row i of the loaded list belongs to cases[i].
    for (const auto& c : cases)
        FDb.Exec(QStringLiteral("INSERT INTO liste (date_creation, date_modification, due_date) "
                                "VALUES (%1, %1, %1)")
                     .arg(QString::fromUtf8(c.Stored)));

    TItemList items;
    FRepository.Load(items);

    // Must stop the test on a mismatch, because the loop indexes cases by the list's positions.
    ASSERT_EQ(items.Count(), int(std::size(cases)));
    for (int i = 0; i < items.Count(); ++i) {
        SCOPED_TRACE(cases[i].Stored);
        EXPECT_DOUBLE_EQ(items.Items(i)->DateCreation, cases[i].Moment);
        EXPECT_DOUBLE_EQ(items.Items(i)->DateModification, cases[i].Moment);
        EXPECT_EQ(items.Items(i)->DueDate, cases[i].Due);
    }
}

TEST_F(Repository, UpdatePositionsWritesOnlyPositionsInOneBatch)
{
    TItemList items;
    // Count() is read before Add runs, so the tasks get the positions 1, 2 and 3.
    for (const char* text : {"a", "b", "c"})
        FRepository.Insert(*items.Items(items.Add(NewTask(text, 1, items.Count() + 1))));
    TItem& a = *items.Items(0);
    TItem& c = *items.Items(2);
    SetNow(Modified);

    a.Pos = 3;
    c.Pos = 1;
    // Task b is not in the batch and keeps position 2.
    FRepository.UpdatePositions({&a, &c});

    EXPECT_EQ(FDb.Column("SELECT pos FROM liste ORDER BY id"), QVariantList({3, 2, 1}));
    // The clock was moved to Modified before the batch, so a stamp written by UpdatePositions
    // would differ from the creation date.
    EXPECT_EQ(FDb.Value("SELECT count(*) FROM liste WHERE date_modification <> date_creation"), 0);

    // A refused statement in the middle undoes the statements before it.
    FDb.Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF pos ON liste WHEN NEW.id = %1 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(c.Id));
    a.Pos = 10;
    c.Pos = 30;
    // The write for a goes first and succeeds, then the trigger refuses c. Position 10 must not
    // stay in the file.
    EXPECT_THROW(FRepository.UpdatePositions({&a, &c}), EDatabaseError);
    EXPECT_EQ(FDb.Column("SELECT pos FROM liste ORDER BY id"), QVariantList({3, 2, 1}));
}

// An empty batch must leave no transaction open: the exclusive lock taken by the other connection
// would fail if one were still held.
TEST_F(Repository, EmptyPositionBatchChangesNothingAndHoldsNoLock)
{
    TItem item;
    FRepository.Insert(item);
    const QByteArray before = FDb.Bytes();

    FRepository.UpdatePositions({});

    EXPECT_EQ(FDb.Bytes(), before);
    EXPECT_NO_THROW(FDb.Exec("BEGIN EXCLUSIVE; COMMIT"));
}

// Delete needs just the id of the task, so an otherwise empty TItem is enough. DeleteDone removes
// status 2 alone; the row with status 5 stays, in line with Load, which does not treat it as done.
TEST_F(Repository, DeleteAndDeleteDoneRemoveExactlyTheirRows)
{
    FDb.Exec("INSERT INTO liste (id, status) VALUES (1, 1), (2, 2), (3, 2), (4, 5), (5, 1)");
    TItem first;
    first.Id = 1;

    FRepository.Delete(first);
    EXPECT_EQ(FDb.Column("SELECT id FROM liste ORDER BY id"), QVariantList({2, 3, 4, 5}));

    FRepository.DeleteDone();
    EXPECT_EQ(FDb.Column("SELECT id FROM liste ORDER BY id"), QVariantList({4, 5}));

    const QByteArray before = FDb.Bytes();
    // With no done task left, the call must not alter a single byte of the file.
    FRepository.DeleteDone();
    EXPECT_EQ(FDb.Bytes(), before);
}

// Rewrite takes tasks to insert under their old ids, tasks to overwrite, and ids to delete. Unlike
// Insert and Update it writes every column from the task, both stamps included, which is what lets
// a deleted or changed row return exactly as it was.
TEST_F(Repository, RewritePutsRowsBackAsTheyWereAllInOneTransaction)
{
    const auto rows = [this] {
        // The format %.17g has enough digits to tell any two doubles apart, so even the smallest
        // change in a date shows. A NULL due date is replaced by a word because NULL would swallow
        // the whole joined string.
        return FDb.Column(
            "SELECT id || '|' || id_source || '|' || item || '|' || note || '|' || "
            "printf('%.17g', date_creation) || '|' || printf('%.17g', date_modification) || '|' || "
            "status || '|' || priority || '|' || ifnull(printf('%.17g', due_date), 'NULL') || '|' "
            "|| pos FROM liste ORDER BY id");
    };
    std::vector<TItem> tasks(3);
    // The three tasks differ in every number, with one done and one without a due date, so
    // mixed-up rows or columns cannot pass.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        TItem& task = tasks[i];
        task.IdSource = qint32(i);
        task.Text = QStringLiteral("Tâche %1").arg(i);
        task.Note = QStringLiteral("line\nnext");
        task.Status = i == 1 ? 2 : 1;
        task.Priority = qint32(i + 1);
        task.DueDate = i == 0 ? 0 : 45360;
        task.Pos = qint32(10 - i);
        // Each task gets its own stamp, 61 seconds after the one before.
        SetNow(Created.addSecs(qint64(i) * 61));
        FRepository.Insert(task);
    }
    const QVariantList original = rows();
    // Two rows are deleted and the middle one is overwritten in every column but its id, so that
    // both kinds of restoring are needed.
    FRepository.Delete(tasks[0]);
    FRepository.Delete(tasks[2]);
    FDb.Exec(QStringLiteral("UPDATE liste SET item = 'x', note = NULL, status = 1, priority = 0, "
                            "due_date = NULL, pos = 99, date_creation = 1, date_modification = 1, "
                            "id_source = 7 WHERE id = %1")
                 .arg(tasks[1].Id));

    // The clock is later than the first stamps by now, so stamping the rows afresh would break the
    // comparison.
    FRepository.Rewrite({tasks[0], tasks[2]}, {tasks[1]}, {});
    EXPECT_EQ(rows(), original);

    // A task put back onto an id that a row holds fails the whole write: the
    // rows written before it in the transaction are gone again.
    TItem fresh = tasks[0];
    // Id 100 is free, so this insert can succeed before tasks[2] collides with its own existing
    // row.
    fresh.Id = 100;
    TItem renamed = tasks[1];
    renamed.Text = QStringLiteral("renamed");
    EXPECT_THROW(FRepository.Rewrite({fresh, tasks[2]}, {renamed}, {tasks[0].Id}), EDatabaseError);
    // Neither row 100 nor the text "renamed" may remain, and tasks[0] must not have been deleted.
    EXPECT_EQ(rows(), original);

    FRepository.Rewrite({}, {}, {tasks[0].Id, tasks[2].Id});
    EXPECT_EQ(FDb.Column("SELECT id FROM liste"), QVariantList{QVariant(tasks[1].Id)});
}

// Cut to 32 bits, 4294967296 would become 0 and the next id, 4294967297, would become 1 and hit
// the row 'low'. 3000000000 exceeds the signed limit of 2147483647 and would turn negative.
TEST_F(Repository, IdsBeyond32BitsAddressTheirOwnRows)
{
    FDb.Exec("INSERT INTO liste (id, item, pos) VALUES (1, 'low', 1), (3000000000, 'high', 2), "
             "(4294967296, 'wraps to 0', 3)");
    TItemList items;
    FRepository.Load(items);
    ASSERT_EQ(items.Count(), 3);
    TItem& high = *items.Items(1);
    ASSERT_EQ(high.Id, 3000000000LL);

    TItem added;
    FRepository.Insert(added);
    // SQLite gives the new row the highest id in the table plus one.
    EXPECT_EQ(added.Id, 4294967297LL);

    high.Text = QStringLiteral("changed");
    FRepository.Update(high);
    high.Pos = 9;
    FRepository.UpdatePositions({&high});
    // Items(2) is the row 4294967296. The row 'low' must come through the update, the positions
    // and this deletion untouched.
    FRepository.Delete(*items.Items(2));

    EXPECT_EQ(
        FDb.Column("SELECT id || ':' || ifnull(item, '') || ':' || pos FROM liste ORDER BY id"),
        QVariantList({"1:low:1", "3000000000:changed:9", "4294967297::0"}));
}

TEST_F(Repository, ReportsTheLibraryVersionAndItsFile)
{
    const QString version = FRepository.SQLiteVersion();
    // Compared with the library linked into the test, so the expectation needs no change when
    // SQLite is upgraded.
    EXPECT_EQ(version, QString::fromUtf8(sqlite3_libversion()));
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(version).hasMatch());
    EXPECT_EQ(FRepository.DatabaseFile(), FDb.Path());
}

// Writes that fail because another connection holds the file: either at the
// statement (an exclusive lock) or at the commit (a reader).
struct TLockCase
{
    const char* Name;
    // Run on the second connection, and it leaves a transaction open so that the lock lasts until
    // that connection's ROLLBACK.
    const char* Sql;
};

void PrintTo(const TLockCase& c, std::ostream* out)
{
    *out << c.Name;
}

struct TWriteCase
{
    const char* Name;
    // Receives the repository and the three stored tasks, and makes one write that is expected to
    // throw.
    std::function<void(TItemRepository&, TItemList&)> Run;
};

void PrintTo(const TWriteCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Repository already derives from testing::Test, so the parameter is added with
// WithParamInterface; TestWithParam would bring in a second Test base.
class RepositoryLocked : public Repository,
                         public testing::WithParamInterface<std::tuple<TWriteCase, TLockCase>>
{
protected:
    // Every row, every column, to compare the file's content.
    QVariantList Rows() const
    {
        // An absent due date is replaced by an empty text, since one NULL would make the whole
        // row's string NULL.
        return FDb.Column("SELECT id || '|' || item || '|' || status || '|' || priority || '|' || "
                          "ifnull(due_date, '') || '|' || pos || '|' || date_modification "
                          "FROM liste ORDER BY id");
    }
};

// Every kind of write meets every kind of lock. The write must throw, leave the file byte for byte
// the same, and leave the repository usable for the next write.
TEST_P(RepositoryLocked, FailedWriteIsRolledBackAndPassesTheErrorOn)
{
    const auto& [write, lock] = GetParam();
    TItemList items;
    // One of the three tasks is done, so that DeleteDone has a row to remove and really needs the
    // lock.
    for (int status : {1, 2, 1})
        FRepository.Insert(*items.Items(items.Add(NewTask("task", status, items.Count() + 1))));
    const QByteArray bytes = FDb.Bytes();
    const QVariantList rows = Rows();
    // A stamp that reached the file in spite of the failure would differ from those written
    // before.
    SetNow(Modified);

    {
        const TRawConnection other(FDb.Path());
        other.Exec(QString::fromUtf8(lock.Sql));
        try {
            write.Run(FRepository, items);
            // FAIL returns from the test at once, so the checks below run only after a refused
            // write.
            FAIL() << "the write went through a lock";
        } catch (const EDatabaseError& error) {
            EXPECT_STREQ(error.what(), "database is locked");
        }
        // Frees the file; the reads and the insert below would otherwise meet the lock themselves.
        other.Exec("ROLLBACK");
    }

    EXPECT_EQ(FDb.Bytes(), bytes);
    // A journal left behind would mean that the failed transaction was not closed.
    EXPECT_FALSE(QFile::exists(FDb.Path() + "-journal"));
    // The next write carries nothing of the failed one.
    TItem later;
    // If the failed write were still pending in the repository's connection, this commit would
    // carry it into the file.
    FRepository.Insert(later);
    QVariantList after = Rows();
    ASSERT_EQ(after.size(), rows.size() + 1);
    // The new row has the highest id and is therefore last. What remains must equal the rows from
    // before the failure.
    after.removeLast();
    EXPECT_EQ(after, rows);
}

// Five writes times two locks give ten tests, with names such as InsertAgainstReader. GoogleTest
// requires these names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Writes, RepositoryLocked,
    testing::Combine(
        testing::Values(TWriteCase{"Insert",
                                   [](TItemRepository& r, TItemList&) {
                                       TItem item;
                                       r.Insert(item);
                                   }},
                        TWriteCase{"Update",
                                   [](TItemRepository& r, TItemList& items) {
                                       items.Items(0)->Priority = 4;
                                       r.Update(*items.Items(0));
                                   }},
                        TWriteCase{"Delete", [](TItemRepository& r,
                                                TItemList& items) { r.Delete(*items.Items(0)); }},
                        TWriteCase{"UpdatePositions",
                                   [](TItemRepository& r, TItemList& items) {
                                       // The positions 1 and 3 change places, so both updates
                                       // would alter their rows.
                                       std::swap(items.Items(0)->Pos, items.Items(2)->Pos);
                                       r.UpdatePositions({items.Items(0), items.Items(2)});
                                   }},
                        TWriteCase{"DeleteDone",
                                   [](TItemRepository& r, TItemList&) { r.DeleteDone(); }}),
        testing::Values(TLockCase{"Exclusive", "BEGIN EXCLUSIVE"},
                        TLockCase{"Reader", "BEGIN; SELECT count(*) FROM liste"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).Name) + "Against" + std::get<1>(info.param).Name;
    });

// The stamps are set on the task before the write and are not taken back when it fails. The id, by
// contrast, is assigned only after success, so 0 still marks the task as not stored.
TEST_F(Repository, FailedWritesLeaveTheirStampsAndTheIdInMemory)
{
    auto stored = NewTask("stored");
    FRepository.Insert(*stored);
    SetNow(Modified);
    const TRawConnection other(FDb.Path());
    other.Exec("BEGIN EXCLUSIVE");

    TItem item;
    EXPECT_THROW(FRepository.Insert(item), EDatabaseError);
    EXPECT_EQ(item.Id, 0);
    EXPECT_EQ(item.DateCreation, DateTimeFromQDateTime(Modified));
    EXPECT_EQ(item.DateModification, item.DateCreation);

    EXPECT_THROW(FRepository.Update(*stored), EDatabaseError);
    // The task in memory now has a later stamp than its row in the file.
    EXPECT_EQ(stored->DateModification, DateTimeFromQDateTime(Modified));
}

} // namespace
