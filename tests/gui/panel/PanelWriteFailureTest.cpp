/*
 * Checks that a database that is locked or absent leads to an error box and to no change in the
 * tasks. The first test takes snapshots of memory, lists and file, locks the database through a
 * second connection, and runs the commands from the keyboard, comparing memory and lists after
 * each one and the file once the lock is gone. Answers to the modal windows are queued in Boxes
 * before the key that opens them, and Boxes.Take() then returns the windows that appeared.
 */
#include "PanelFixture.h"

#include <QPlainTextEdit>
#include <QTest>
#include <functional>

namespace {

// Holds copies of the values, so a snapshot does not change along with the task it was taken from.
// The defaulted comparison covers all three fields.
struct TTaskState
{
    QString Text;
    int Status;
    int Pos;
    bool operator==(const TTaskState&) const = default;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print a failed
// comparison; without it the output would be raw bytes.
void PrintTo(const TTaskState& task, std::ostream* out)
{
    *out << "{" << task.Text.toStdString() << ", " << task.Status << ", " << task.Pos << "}";
}

class PanelWriteFailureTest : public PanelTest
{
protected:
    // Keeps the order of the panel's tasks, so a changed order fails the comparison just as a
    // changed value does.
    std::vector<TTaskState> Memory() const
    {
        std::vector<TTaskState> tasks;
        for (const TItem* task : Panel->Tasks())
            tasks.push_back({task->Text, task->Status, task->Pos});
        return tasks;
    }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(target, key, modifiers);
    }

    void AddLine(const QString& text)
    {
        Edit()->setFocus();
        Edit()->setText(text);
        Key(Edit(), Qt::Key_Return);
    }
};

TEST_F(PanelWriteFailureTest, ALockedFileLeavesMemoryListsAndFileAsTheyWere)
{
    // The positions 3, 7 and 8 have gaps: numbering the tasks afresh would give other values and
    // show up in the snapshots.
    Start(QStringLiteral("manual"), {{QStringLiteral("A"), 1, 0, {}, 3},
                                     {QStringLiteral("B"), 1, 0, {}, 7},
                                     {QStringLiteral("C"), 2, 0, {}, 8}});
    const auto file = Stored();
    const auto memory = Memory();
    const QStringList toDo = Texts(List1());
    const QStringList done = Texts(List2());

    sqlite3* other = Connect();
    // Takes the write lock at once, without waiting for a first write. The panel's own connection
    // cannot write until the ROLLBACK.
    Exec(other, "BEGIN EXCLUSIVE");
    const TModalAnswers::TSeen locked = DatabaseError(QStringLiteral("database is locked"));
    const TModalAnswers::TSeen confirmation{QStringLiteral("Confirmation"),
                                            QStringLiteral("Do you want to continue ?")};

    // Each command with the window that comes before the error box, if any.
    struct TCommand
    {
        const char* Name;
        const char* FirstWindow;
        std::function<void()> Run;
    };
    auto* self = this;
    const TCommand commands[] = {
        {"add", nullptr,
         [self] {
             self->Boxes.Queue("btnOK");
             self->AddLine(QStringLiteral("New task"));
             // The typed text stays in the entry line, so it is not lost with the failed write.
             EXPECT_EQ(self->Edit()->text(), QStringLiteral("New task"));
         }},
        {"complete", nullptr,
         [self] {
             self->Focus(self->List1(), 0);
             self->Boxes.Queue("btnOK");
             self->Key(self->List1(), Qt::Key_F, Qt::AltModifier);
         }},
        {"reopen", nullptr,
         [self] {
             self->Focus(self->List2(), 0);
             self->Boxes.Queue("btnOK");
             self->Key(self->List2(), Qt::Key_F, Qt::AltModifier);
         }},
        {"edit", "FrmItem",
         [self] {
             self->Focus(self->List1(), 1);
             // Answers are used in the order they are queued: this one changes the text and
             // accepts the dialog, the next one closes the error box.
             self->Boxes.Queue("btnOK", [](QWidget& dialog) {
                 dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtText"))
                     ->setPlainText(QStringLiteral("B renamed"));
             });
             self->Boxes.Queue("btnOK");
             self->Key(self->List1(), Qt::Key_F2);
         }},
        {"delete", "Confirmation",
         [self] {
             self->Focus(self->List1(), 1);
             self->Boxes.Queue("btnYes");
             self->Boxes.Queue("btnOK");
             self->Key(self->List1(), Qt::Key_Delete);
         }},
        {"move", nullptr,
         [self] {
             // Alt+Down would put A below B, which both the lists and the positions in memory
             // would show.
             self->Focus(self->List1(), 0);
             self->Boxes.Queue("btnOK");
             self->Key(self->List1(), Qt::Key_Down, Qt::AltModifier);
         }},
        {"purge", "Confirmation",
         [self] {
             self->Edit()->setFocus();
             self->Boxes.Queue("btnYes");
             self->Boxes.Queue("btnOK");
             self->Key(self->Edit(), Qt::Key_V, Qt::AltModifier);
         }},
    };
    for (const TCommand& command : commands) {
        const char* name = command.Name;
        command.Run();
        const auto seen = Boxes.Take();
        // Two windows for edit, delete and purge, one for the others. A wrong count ends the test
        // here, before front() and back() are used on what may be an empty vector.
        ASSERT_EQ(seen.size(), command.FirstWindow != nullptr ? 2U : 1U) << name;
        EXPECT_EQ(seen.back(), locked) << name;
        // qstrcmp accepts the null pointer of commands without a first window and then returns
        // nonzero. For the edit dialog only the number of windows is checked, not its content.
        if (qstrcmp(command.FirstWindow, "Confirmation") == 0) {
            EXPECT_EQ(seen.front(), confirmation) << name;
        }
        EXPECT_EQ(Memory(), memory) << name;
        EXPECT_EQ(Texts(List1()), toDo) << name;
        EXPECT_EQ(Texts(List2()), done) << name;
    }
    // The lock has to go before Stored() reads the file. The transaction wrote nothing, so rolling
    // it back changes nothing either.
    Exec(other, "ROLLBACK");
    sqlite3_close(other);
    EXPECT_EQ(Stored(), file);
    EXPECT_TRUE(PositionWrites().empty());
}

TEST_F(PanelWriteFailureTest, WithoutTheDatabaseTheStartSaysSoAndEnterAddsNothing)
{
    WriteConfig({});
    // Queued before Open(), because the error box already appears during the start. No
    // WriteDatabase call precedes it, so there is no file to open.
    Boxes.Queue("btnOK");
    Open();
    const QString notFound = QStringLiteral("Database not found: ") + DatabasePath();
    EXPECT_EQ(Boxes.Take(), std::vector{DatabaseError(notFound)});
    QFile journal(App.UserFolder() + QStringLiteral("Notavo.log"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(journal.readAll())
                    .contains(QStringLiteral("Base de données : ") + notFound + "\r\n"));
    EXPECT_EQ(Panel->Repository(), nullptr);

    Boxes.Queue("btnOK");
    AddLine(QStringLiteral("New task"));
    // The message differs from the one at the start: the command finds no open database and does
    // not look for the file again.
    EXPECT_EQ(Boxes.Take(),
              std::vector{DatabaseError(QStringLiteral("The database is not open."))});
    EXPECT_EQ(Edit()->text(), QStringLiteral("New task"));
    EXPECT_EQ(List1()->Count(), 0);
    // SQLite creates an absent file by default when it opens one, so this shows that neither the
    // start nor Enter did so.
    EXPECT_FALSE(QFile::exists(DatabasePath()));
}

} // namespace
