/*
 * Drives the panel's undo and redo by key presses and compares the outcome with the database file
 * and with the tasks in memory. Rows and MemoryRows bring both sides into one text form, so a test
 * takes a snapshot before and after a change and compares whole tables. Triggers in the file can
 * refuse writes on demand, which shows that a failed step leaves the rows, the lists and the step
 * itself in place. Later moves the clock between steps, and Restamped puts the expected time into
 * a snapshot.
 */
#include "PanelFixture.h"
#include "exchange/ExchangeFormat.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>
#include <functional>

namespace {

// The columns of a row in table order, each value as SQLite holds it: an
// integer or a real (all 17 digits) as a number, text as is, NULL as "NULL".
using TRowValues = QStringList;

// Counted from 0 in the SELECT of Rows: id, id_source, item, note, date_creation, then
// date_modification. It has to move along with that column order.
constexpr int kModificationColumn = 5;

// Seventeen significant digits tell any two doubles apart, so equal text means equal values. The
// format drops trailing zeros, so a whole real such as 45444.0 reads "45444", just as an integer
// does.
QString Number(double value)
{
    return QString::number(value, 'g', 17);
}

// Takes the same conversion to the stored form as MemoryRows does, so that rounding cannot make an
// expected stamp differ.
QString Stamp(const QDateTime& moment)
{
    return Number(StoredFromDateTime(DateTimeFromQDateTime(moment)));
}

class UndoTest : public PanelTest
{
protected:
    // Every row of the file with every column, by id.
    std::vector<TRowValues> Rows() const
    {
        sqlite3* db = Connect();
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT id, id_source, item, note, date_creation, date_modification, "
                           "status, priority, due_date, pos FROM liste ORDER BY id",
                           -1, &select, nullptr);
        std::vector<TRowValues> rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            TRowValues row;
            for (int column = 0; column < sqlite3_column_count(select); ++column) {
                // SQLite gives a type to each value and not to the column, so a due date can be a
                // number in one row and NULL in the next.
                switch (sqlite3_column_type(select, column)) {
                case SQLITE_INTEGER:
                    row << QString::number(sqlite3_column_int64(select, column));
                    break;
                case SQLITE_FLOAT:
                    row << Number(sqlite3_column_double(select, column));
                    break;
                case SQLITE_NULL:
                    row << QStringLiteral("NULL");
                    break;
                default:
                    row << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(select, column)));
                }
            }
            rows.push_back(row);
        }
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one open.
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    }

    // The panel's tasks in the same form: memory and file must agree.
    std::vector<TRowValues> MemoryRows() const
    {
        // Sorts a copy of the pointers by id, to match the ORDER BY in Rows without touching the
        // panel's own order.
        std::vector<const TItem*> tasks;
        for (const TItem* task : Panel->Tasks())
            tasks.push_back(task);
        std::sort(tasks.begin(), tasks.end(),
                  [](const TItem* a, const TItem* b) { return a->Id < b->Id; });
        std::vector<TRowValues> rows;
        // The values follow the column order of the SELECT in Rows. A due date of 0 or less stands
        // for none and has to match a NULL in the file.
        for (const TItem* task : tasks)
            rows.push_back({QString::number(task->Id), QString::number(task->IdSource), task->Text,
                            task->Note, Number(StoredFromDateTime(task->DateCreation)),
                            Number(StoredFromDateTime(task->DateModification)),
                            QString::number(task->Status), QString::number(task->Priority),
                            task->DueDate > 0 ? Number(StoredFromDateTime(task->DueDate))
                                              : QStringLiteral("NULL"),
                            QString::number(task->Pos)});
        return rows;
    }

    // Makes every write to the table fail with SQLite's error "write refused"
    // while the switch is on.
    void AddWriteSwitch() const
    {
        // The triggers are stored in the file, so they also act on the panel's own connection.
        // WHEN reads the one row of the refuse table, where 0 lets a write pass and 1 stops it.
        // ABORT takes back the failing statement but leaves an open transaction open, so ending it
        // is up to the panel. The table liste has to exist before this is called.
        sqlite3* db = Connect();
        Exec(db, "CREATE TABLE refuse (writes INTEGER); INSERT INTO refuse VALUES (0)");
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            Exec(db, QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON liste "
                                    "WHEN (SELECT writes FROM refuse) "
                                    "BEGIN SELECT RAISE(ABORT, 'write refused'); END")
                         .arg(QLatin1StringView(event))
                         .toUtf8()
                         .constData());
        sqlite3_close(db);
    }
    // Needs AddWriteSwitch first. The refuse table has no trigger of its own, so the switch can be
    // turned off again while writes to liste are refused.
    void RefuseWrites(bool refuse) const
    {
        sqlite3* db = Connect();
        Exec(db, refuse ? "UPDATE refuse SET writes = 1" : "UPDATE refuse SET writes = 0");
        sqlite3_close(db);
    }

    // SQLite's file change counter: one more for each write transaction.
    quint32 ChangeCounter() const
    {
        // The counter is the big-endian number in bytes 24 to 27 of the file header, so 28 bytes
        // are enough.
        QFile file(DatabasePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(28);
        return qFromBigEndian<quint32>(header.constData() + 24);
    }

    // The keys go to the entry line, empty, as a user presses them there.
    void PressInEntryLine(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // With text in the line, Ctrl+Z and Ctrl+Y work on the typing and not on the tasks, so
        // callers must leave it empty.
        Edit()->setFocus();
        QTest::keyClick(Edit(), key, modifiers);
    }
    void Undo() { PressInEntryLine(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { PressInEntryLine(Qt::Key_Y, Qt::ControlModifier); }

    // The panel reports an undo or redo in the placeholder, which QLineEdit displays only while
    // the line is empty.
    QString Hint() const { return Edit()->placeholderText(); }

    void Later() { Now = Now.addSecs(60); }

    void AddLine(const QString& text)
    {
        Edit()->setFocus();
        QTest::keyClicks(Edit(), text);
        QTest::keyClick(Edit(), Qt::Key_Return);
    }
};

// The rows with the modification stamp of one row replaced.
std::vector<TRowValues> Restamped(std::vector<TRowValues> rows, qint64 id, const QString& stamp)
{
    for (TRowValues& row : rows) {
        // An id of 0 matches no row and returns the snapshot unchanged. The rows come in by value,
        // so the caller's snapshot keeps its old stamp.
        if (id != 0 && row.first() == QString::number(id))
            row[kModificationColumn] = stamp;
    }
    return rows;
}

// The changes that the panel can undo, each made as a user makes it.
enum class TDoing
{
    Add,
    Edit,
    Complete,
    Reopen,
    Delete,
    Purge,
    MoveWithKeys,
    MoveWithMouse
};

struct TKindCase
{
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* Name;
    TDoing Doing;
    // The task whose text, note, status, priority or due date the change
    // sets, so that its undo and redo are new changes stamped then; 0 when
    // tasks only come, go or move.
    qint64 Rewritten;
    // The words that the hint puts after "Undone: " and "Redone: ".
    const char* Named;
};

// GoogleTest finds this function through the argument's type and prints the name instead of the
// raw bytes of the struct.
void PrintTo(const TKindCase& kind, std::ostream* out)
{
    *out << kind.Name;
}

class UndoEachKind : public UndoTest, public ::testing::WithParamInterface<TKindCase>
{
protected:
    // Over the tasks A, B, E to do and C, D done, in the manual order.
    void Make(TDoing doing)
    {
        switch (doing) {
        case TDoing::Add:
            AddLine(QStringLiteral("New task"));
            break;
        case TDoing::Edit:
            Focus(List1(), 1);
            // The answer has to be queued before F2 opens the dialog. The handler sets the new
            // text, and btnOK is the button that accepts it.
            Boxes.Queue("btnOK", [](QWidget& dialog) {
                dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtText"))
                    ->setPlainText(QStringLiteral("B renamed"));
            });
            QTest::keyClick(List1(), Qt::Key_F2);
            break;
        case TDoing::Complete:
            Focus(List1(), 0);
            QTest::keyClick(List1(), Qt::Key_F, Qt::AltModifier);
            break;
        case TDoing::Reopen:
            // The same keys as for Complete: in the list of done tasks they reopen the task.
            Focus(List2(), 0);
            QTest::keyClick(List2(), Qt::Key_F, Qt::AltModifier);
            break;
        case TDoing::Delete:
            Focus(List1(), 1);
            Boxes.Queue("btnYes");
            QTest::keyClick(List1(), Qt::Key_Delete);
            break;
        case TDoing::Purge:
            Boxes.Queue("btnYes");
            PressInEntryLine(Qt::Key_V, Qt::AltModifier);
            break;
        case TDoing::MoveWithKeys:
            Focus(List1(), 0);
            QTest::keyClick(List1(), Qt::Key_Down, Qt::AltModifier);
            break;
        case TDoing::MoveWithMouse: {
            // E, the third task, dragged onto the first.
            Focus(List1(), 0);
            QApplication::processEvents();
            QWidget* viewport = List1()->viewport();
            QTest::mousePress(viewport, Qt::LeftButton, {}, RowPoint(List1(), 2));
            QTest::mouseMove(viewport, RowPoint(List1(), 1));
            QTest::mouseMove(viewport, RowPoint(List1(), 0));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowPoint(List1(), 0));
            break;
        }
        }
        // Takes away the boxes that belong to the change itself, so that the test's next Take
        // returns just the error box of the refused write.
        Boxes.Take();
    }
};

// Ids follow the order of the rows in the test, A to E being 1 to 5, so an edit of B names 2. For
// Delete, Purge and the moves, 0 demands that undo leaves the old modification stamps as they
// were.
const TKindCase KindCases[] = {
    {"Add", TDoing::Add, 0, "add \"New task\""},
    {"EditInTheTaskDialog", TDoing::Edit, 2, "edit \"B renamed\""},
    {"Complete", TDoing::Complete, 1, "complete \"A\""},
    {"Reopen", TDoing::Reopen, 3, "reopen \"C\""},
    {"Delete", TDoing::Delete, 0, "delete \"B\""},
    {"PurgeOfDoneTasks", TDoing::Purge, 0, "purge of 2 done tasks"},
    {"MoveWithTheKeys", TDoing::MoveWithKeys, 0, "move \"A\""},
    {"MoveWithTheMouse", TDoing::MoveWithMouse, 0, "move \"E\""},
};

TEST_P(UndoEachKind, IsUndoneAndRedoneThroughTheFileAlsoAfterAFailedWrite)
{
    const TKindCase& kind = GetParam();
    WriteConfig({QStringLiteral("sortby=manual")});
    WriteDatabase({{QStringLiteral("A"), 1, 2, QDate(2024, 6, 1), 0, QStringLiteral("note A")},
                   {QStringLiteral("B"), 1, 0, {}, 0, QStringLiteral("two\nlines")},
                   {QStringLiteral("C"), 2, 4},
                   {QStringLiteral("D"), 2, 1, QDate(2024, 5, 1)},
                   {QStringLiteral("E"), 1}});
    // Comes after WriteDatabase, which creates the table the triggers hang on, and before Open, so
    // that the panel meets a file that already has them.
    AddWriteSwitch();
    Open();
    const QString ownHint = Hint();
    const auto before = Rows();
    const QStringList toDoBefore = Texts(List1());
    const QStringList doneBefore = Texts(List2());

    Later();
    Make(kind.Doing);
    const auto after = Rows();
    const QStringList toDoAfter = Texts(List1());
    const QStringList doneAfter = Texts(List2());
    // Without a real change, the comparisons below would hold even if undo did nothing.
    ASSERT_NE(after, before);
    ASSERT_EQ(MemoryRows(), after);

    // A write that fails changes nothing and keeps the step to undo.
    RefuseWrites(true);
    Later();
    Boxes.Queue("btnOK");
    Undo();
    EXPECT_EQ(Boxes.Take(), std::vector{DatabaseError(QStringLiteral("write refused"))});
    RefuseWrites(false);
    EXPECT_EQ(Rows(), after);
    EXPECT_EQ(MemoryRows(), after);
    EXPECT_EQ(Texts(List1()), toDoAfter);
    EXPECT_EQ(Texts(List2()), doneAfter);
    EXPECT_EQ(Hint(), ownHint);

    Undo();
    // Counted from the opening, the change is made at 60 s, the refused undo and this one at 120
    // s, and the redo at 180 s. So after Complete is undone, the row of A has its old values but a
    // stamp of 120 s, while for Add the snapshot has to match exactly.
    const auto undone = Restamped(before, kind.Rewritten, Stamp(Now));
    EXPECT_EQ(Rows(), undone);
    EXPECT_EQ(MemoryRows(), undone);
    EXPECT_EQ(Texts(List1()), toDoBefore);
    EXPECT_EQ(Texts(List2()), doneBefore);
    EXPECT_EQ(Hint(), QStringLiteral("Undone: ") + QString::fromUtf8(kind.Named));
    // Back at the start of the run: nothing more to undo.
    Undo();
    EXPECT_EQ(Rows(), undone);

    // The same check for redo. The undo that found nothing to do must not have dropped the step to
    // redo either.
    RefuseWrites(true);
    Later();
    Boxes.Queue("btnOK");
    Redo();
    EXPECT_EQ(Boxes.Take(), std::vector{DatabaseError(QStringLiteral("write refused"))});
    RefuseWrites(false);
    EXPECT_EQ(Rows(), undone);
    EXPECT_EQ(MemoryRows(), undone);
    EXPECT_EQ(Texts(List1()), toDoBefore);

    // Ctrl+Shift+Z is the second way to redo; the refused attempt above used Ctrl+Y, so both are
    // covered.
    PressInEntryLine(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    const auto redone = Restamped(after, kind.Rewritten, Stamp(Now));
    EXPECT_EQ(Rows(), redone);
    EXPECT_EQ(MemoryRows(), redone);
    EXPECT_EQ(Texts(List1()), toDoAfter);
    EXPECT_EQ(Texts(List2()), doneAfter);
    EXPECT_EQ(Hint(), QStringLiteral("Redone: ") + QString::fromUtf8(kind.Named));
    Redo();
    EXPECT_EQ(Rows(), redone);
    EXPECT_TRUE(Boxes.Take().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoEachKind, ::testing::ValuesIn(KindCases),
                         [](const ::testing::TestParamInfo<TKindCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(UndoTest, ManyStepsGoBackToTheStartAndANewChangeDropsTheStepsUndone)
{
    Start(QStringLiteral("date"), {{QStringLiteral("Old")}});
    const auto start = Rows();
    for (const char* text : {"A", "B", "C"})
        AddLine(QString::fromLatin1(text));
    Undo();
    Undo();
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("Old"), QStringLiteral("A")}));

    // After two undos, B and C wait to be redone. Adding D drops them, so the redo finds nothing
    // and the hint still speaks of B.
    AddLine(QStringLiteral("D"));
    Redo();
    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("Old"), QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_EQ(Hint(), QStringLiteral("Undone: add \"B\""));

    // The first undo removes D and the second A. The third is one too many and changes neither the
    // rows nor the hint.
    for (int i = 0; i < 3; ++i)
        Undo();
    EXPECT_EQ(Rows(), start);
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("Old")});
    EXPECT_EQ(Hint(), QStringLiteral("Undone: add \"A\""));
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(UndoTest, WhileTheEntryLineHoldsTextTheKeysUndoItsTyping)
{
    Start(QStringLiteral("date"), {});
    AddLine(QStringLiteral("Buy milk"));
    const auto added = Rows();
    Edit()->setFocus();
    QTest::keyClicks(Edit(), QStringLiteral("Call"));

    // The first Ctrl+Z takes back the typed word as a whole and leaves the tasks alone. Only the
    // second, on the empty line, reaches the added task.
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QString());
    EXPECT_EQ(Rows(), added);
    QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Hint(), QStringLiteral("Undone: add \"Buy milk\""));

    QTest::keyClicks(Edit(), QStringLiteral("Call"));
    QTest::keyClick(Edit(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(Rows().empty());
    // From a list the keys act on the tasks whatever the entry line holds.
    Edit()->setText(QStringLiteral("Call"));
    List1()->setFocus();
    QTest::keyClick(List1(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Rows(), added);
    EXPECT_EQ(Edit()->text(), QStringLiteral("Call"));

    // So does the filter line while it holds text.
    QTest::keyClick(List1(), Qt::Key_F, Qt::ControlModifier);
    auto* filter = Child<QLineEdit>("FilterLine");
    // isVisibleTo asks whether the line would appear along with the panel, so it also holds while
    // the panel itself is not on the screen.
    ASSERT_TRUE(filter->isVisibleTo(Panel.get()));
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("milk"));
    QTest::keyClick(filter, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(filter->text(), QString());
    EXPECT_EQ(Rows(), added);
}

struct TFreshStartCase
{
    const char* Name;
    // Returns the error text, empty on success. Only the restore uses the path of the copy.
    std::function<QString(TfrmList&, const QString& copy)> Replace;
    const char* Hint;
};

TEST_F(UndoTest, AfterAnImportOrARestoreTheHintSaysThereIsNothingToUndoSinceThen)
{
    const TFreshStartCase cases[] = {
        {"import",
         [](TfrmList& panel, const QString&) {
             return panel.ImportTasks(ReadTasks(TExchangeFormat::TodoTxt, "Imported\n"),
                                      TExchangeFormat::TodoTxt);
         },
         "Nothing to undo since the import"},
        {"restore", [](TfrmList& panel, const QString& copy) { return panel.RestoreFrom(copy); },
         "Nothing to undo since the restore"},
    };
    Start(QStringLiteral("date"), {{QStringLiteral("Old")}});
    for (const TFreshStartCase& c : cases) {
        // Gives the panel a step it could undo, which the import or restore then has to put out of
        // reach.
        AddLine(QStringLiteral("Before"));
        const QString copy = App.UserFolder() + QStringLiteral("copy.db");
        // QFile::copy does not overwrite, so the copy left by the first case would make the second
        // one fail.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(DatabasePath(), copy)) << c.Name;
        ASSERT_EQ(c.Replace(*Panel, copy), QString()) << c.Name;
        const auto replaced = Rows();
        Undo();
        EXPECT_EQ(Hint(), QString::fromLatin1(c.Hint)) << c.Name;
        EXPECT_EQ(Rows(), replaced) << c.Name;
        // A change made since is undone as usual; the one before, never.
        AddLine(QStringLiteral("After"));
        Undo();
        EXPECT_EQ(Hint(), QStringLiteral("Undone: add \"After\"")) << c.Name;
        // The step for "After" is used up, so this undo meets the import or restore again and must
        // stop there.
        Undo();
        EXPECT_EQ(Hint(), QString::fromLatin1(c.Hint)) << c.Name;
        EXPECT_EQ(Rows(), replaced) << c.Name;
    }
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(UndoTest, APurgeOfAThousandTasksComesBackInOneTransactionAsItWas)
{
    std::vector<TRow> rows{{QStringLiteral("Keep")}};
    // The remainders mix filled and empty fields, so that a column lost on the way back shows up.
    // For i = 21 the row has priority 1, the due date April 22, the number 4979 and the note "note
    // 21".
    for (int i = 1; i <= 1000; ++i)
        rows.push_back({QStringLiteral("Done %1").arg(i), 2, i % 5,
                        i % 3 == 0 ? QDate(2024, 4, 1).addDays(i) : QDate(), 5000 - i,
                        i % 7 == 0 ? QStringLiteral("note %1").arg(i) : QString()});
    Start(QStringLiteral("manual"), rows);
    const auto before = Rows();
    const QStringList doneBefore = Texts(List2());
    Boxes.Queue("btnYes");
    PressInEntryLine(Qt::Key_V, Qt::AltModifier);
    Boxes.Take();
    ASSERT_EQ(Rows().size(), 1U);
    const auto purged = Rows();

    // Locked by another program: the box, and nothing changed.
    sqlite3* other = Connect();
    Exec(other, "BEGIN EXCLUSIVE");
    Boxes.Queue("btnOK");
    Undo();
    Exec(other, "ROLLBACK");
    sqlite3_close(other);
    EXPECT_EQ(Boxes.Take(), std::vector{DatabaseError(QStringLiteral("database is locked"))});
    EXPECT_EQ(Rows(), purged);
    EXPECT_EQ(List2()->Count(), 0);

    // Counter and spy start only after the refused attempt, so they measure the successful undo
    // alone.
    const quint32 counter = ChangeCounter();
    QSignalSpy inserted(List2()->model(), &QAbstractItemModel::rowsInserted);
    Undo();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(MemoryRows(), before);
    // One step of the counter for a thousand rows shows that they were written in a single
    // transaction. The redo below adds one more.
    EXPECT_EQ(ChangeCounter(), counter + 1);
    EXPECT_EQ(Texts(List2()), doneBefore);
    // The list is filled once, not row by row.
    EXPECT_LE(inserted.count(), 1);
    // The undo also brings the page with the returned tasks to the front and selects the first of
    // them.
    EXPECT_EQ(Pages()->currentWidget(), Sheet("TabSheet2"));
    EXPECT_EQ(List2()->ItemIndex(), 0);
    EXPECT_EQ(Hint(), QStringLiteral("Undone: purge of 1000 done tasks"));

    Redo();
    EXPECT_EQ(Rows(), purged);
    EXPECT_EQ(ChangeCounter(), counter + 2);
    EXPECT_EQ(List2()->Count(), 0);
    EXPECT_EQ(Hint(), QStringLiteral("Redone: purge of 1000 done tasks"));
}

} // namespace
