/*
 * Types into the panel's entry line and checks what the line below it announces, what the database
 * then holds and how the lists give up and regain height. StartWith writes the config and the
 * database and then calls Reopen, which builds the panel, notes the height of the pages and shows
 * it. Key clicks drive the rest. LastStored reads the newest row over its own connection, so a
 * test sees what was really saved and not what the panel shows.
 */
#include "PanelFixture.h"
#include "texts/Translations.h"

#include <QLabel>
#include <QTest>

namespace {

// A task as the file holds it: text, priority and due day.
struct TStoredTask
{
    // The defaulted comparison needs all three fields equal, so a test that expects no day has to
    // name QDate(), the null date.
    QString Text;
    int Priority;
    QDate Due;
    bool operator==(const TStoredTask&) const = default;
};

// Found by GoogleTest through the argument's namespace. Without it a failed EXPECT_EQ would print
// the raw bytes of the struct.
void PrintTo(const TStoredTask& task, std::ostream* out)
{
    *out << "{" << task.Text.toStdString() << ", " << task.Priority << ", "
         << task.Due.toString(Qt::ISODate).toStdString() << "}";
}

// Today is Friday 2024-05-10.
class QuickAddTest : public PanelTest
{
protected:
    void StartWith(const QStringList& config)
    {
        // Both files must be there before Reopen builds the panel that works from them.
        WriteConfig(config);
        WriteDatabase({{QStringLiteral("Water plants")}});
        Reopen();
    }

    // A new panel over the same folder.
    void Reopen()
    {
        // The old panel goes before the new one is opened, so two never work on the same folder at
        // once.
        Panel.reset();
        Open();
        // Taken while nothing is typed and no filter is open: this is the geometry the lists must
        // return to.
        PagesBefore = Pages()->geometry();
        Panel->ShowPanel();
        Edit()->setFocus();
    }

    QLabel* Said() const { return Child<QLabel>("lblQuickAdd"); }

    // The line stands whole between the entry line and the lists, which
    // gave up its height.
    void ExpectBelowTheEntryLineAboveTheLists() const
    {
        // QRect::bottom() is the last row inside the rectangle, top + height - 1, so widgets that
        // touch without overlapping satisfy these comparisons. The pages' bottom edge must not
        // have moved: the height comes off their top only.
        const QRect said = Said()->geometry();
        EXPECT_GE(said.top(), Edit()->geometry().bottom());
        EXPECT_LE(said.bottom(), Pages()->geometry().top());
        EXPECT_EQ(Pages()->geometry().bottom(), PagesBefore.bottom());
        // The tooltip is compared as the full text, so a label that had to shorten what it shows
        // differs from it.
        EXPECT_EQ(Said()->text(), Said()->toolTip()) << "cut short";
    }

    QRect PagesBefore;

    // The last task of the file.
    TStoredTask LastStored() const
    {
        // A fresh connection for each call, closed again below, so the test holds no lock on the
        // panel's file between steps.
        sqlite3* db = Connect();
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT item, priority, due_date FROM liste ORDER BY id DESC LIMIT 1",
                           -1, &select, nullptr);
        // With no row the task stays at its zero values, and the comparison in the test fails
        // instead of reading columns that are not there.
        TStoredTask task{};
        if (sqlite3_step(select) == SQLITE_ROW) {
            task.Text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            task.Priority = sqlite3_column_int(select, 1);
            // A NULL date must leave Due null. Read as a number, NULL would come out as 0.0 and
            // could turn into a real day.
            if (sqlite3_column_type(select, 2) != SQLITE_NULL)
                task.Due =
                    QDateFromDateTime(DateTimeFromStoredNumber(sqlite3_column_double(select, 2)));
        }
        // The statement goes first: sqlite3_close refuses to close a connection that still has one
        // open.
        sqlite3_finalize(select);
        sqlite3_close(db);
        return task;
    }
};

TEST_F(QuickAddTest, TheLineBelowSaysWhatEnterTakesAndEnterAddsTheTaskWithIt)
{
    StartWith({});
    QTest::keyClicks(Edit(), QStringLiteral("Pay rent"));
    EXPECT_FALSE(Said()->isVisible());
    QTest::keyClicks(Edit(), QStringLiteral(" tomorrow"));
    EXPECT_TRUE(Said()->isVisible());
    EXPECT_EQ(Said()->text(), QStringLiteral("Due Sat 11 May"));
    // The priority joins the day already shown. On Enter both are cut from the text: "Pay rent
    // tomorrow !1" is stored as "Pay rent", priority 1, due 2024-05-11.
    QTest::keyClicks(Edit(), QStringLiteral(" !1"));
    EXPECT_EQ(Said()->text(), QStringLiteral("Due Sat 11 May \u00b7 Priority: do"));
    ExpectBelowTheEntryLineAboveTheLists();

    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(LastStored(), (TStoredTask{QStringLiteral("Pay rent"), 1, QDate(2024, 5, 11)}));
    EXPECT_EQ(Texts(List1()).last(), QStringLiteral("Pay rent"));
    EXPECT_EQ(Edit()->text(), QString());
    EXPECT_FALSE(Said()->isVisible());
    EXPECT_EQ(Pages()->geometry(), PagesBefore);
}

// A filter opened and closed while the line shows, or the line shown while
// the filter is open, leaves the lists below the line and the filter's
// height given back.
TEST_F(QuickAddTest, TheLineAndTheFilterEachTakeTheirOwnHeight)
{
    StartWith({});
    QTest::keyClicks(Edit(), QStringLiteral("Pay rent tomorrow"));
    // First order: the line is already showing when the filter opens and closes.
    QTest::keyClick(Edit(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(Child<QLineEdit>("FilterLine"), Qt::Key_Escape);
    ExpectBelowTheEntryLineAboveTheLists();

    Edit()->clear();
    QTest::keyClick(Edit(), Qt::Key_F, Qt::ControlModifier);
    // Second order: the filter stays open while the task is typed, so the Escape below goes to the
    // entry line and must still close the filter.
    Edit()->setFocus();
    QTest::keyClicks(Edit(), QStringLiteral("Pay rent friday"));
    QTest::keyClick(Edit(), Qt::Key_Escape);
    ASSERT_TRUE(Child<QLineEdit>("FilterLine")->isHidden());
    ExpectBelowTheEntryLineAboveTheLists();
    Edit()->clear();
    EXPECT_EQ(Pages()->geometry(), PagesBefore);
}

// The line has room for what it says in the longer languages too.
TEST_F(QuickAddTest, SaysItWholeInFrenchAndGerman)
{
    for (const char* language : {"fr", "de"}) {
        SCOPED_TRACE(language);
        Translations::LoadProgramCatalogue(QStringLiteral(NOTAVO_LANGUAGES_DIR "/Notavo.") +
                                           QString::fromLatin1(language) + QStringLiteral(".po"));
        QLocale::setDefault(QLocale(QString::fromLatin1(language)));
        // Without a panel the files have to be written first. The next language only needs a new
        // panel, built after the catalogue and the locale have changed.
        if (Panel)
            Reopen();
        else
            StartWith({});
        for (const char* typed : {"Pay rent 2027-12-31 !3", "Pay rent wednesday !3"}) {
            Edit()->clear();
            QTest::keyClicks(Edit(), QString::fromLatin1(typed));
            EXPECT_TRUE(Said()->isVisible()) << typed;
            ExpectBelowTheEntryLineAboveTheLists();
        }
    }
    Translations::LoadProgramCatalogue(QString());
    // The default locale belongs to the whole process, so a later test would otherwise run with
    // the last language of the loop. The loop uses only EXPECT checks, which go on after a
    // failure, so this is still reached.
    QLocale::setDefault(QLocale::system());
}

TEST_F(QuickAddTest, CtrlEnterAddsTheTextExactlyAsTyped)
{
    StartWith({});
    QTest::keyClicks(Edit(), QStringLiteral("Pay rent tomorrow !1"));
    EXPECT_TRUE(Said()->isVisible());
    QTest::keyClick(Edit(), Qt::Key_Return, Qt::ControlModifier);
    // Ctrl+Enter ignores the reading shown a moment before: the words stay in the text, the
    // priority is 0 and there is no day.
    EXPECT_EQ(LastStored(), (TStoredTask{QStringLiteral("Pay rent tomorrow !1"), 0, QDate()}));
    EXPECT_EQ(Edit()->text(), QString());
}

TEST_F(QuickAddTest, TextThatSaysNoDayIsAddedAsTyped)
{
    StartWith({});
    // Begins with a day's name, but the name runs on into "'s", so it must not be taken for a due
    // day.
    QTest::keyClicks(Edit(), QStringLiteral("friday's report"));
    EXPECT_FALSE(Said()->isVisible());
    // Key_Enter is the keypad's key, where the other tests press Key_Return. Both have to add the
    // task.
    QTest::keyClick(Edit(), Qt::Key_Enter);
    EXPECT_EQ(LastStored(), (TStoredTask{QStringLiteral("friday's report"), 0, QDate()}));
}

TEST_F(QuickAddTest, SwitchedOffEnterAddsTheTextAsTypedAndNothingIsSaid)
{
    // The same text as in the Ctrl+Enter test, this time with a plain Enter, so the setting alone
    // keeps the words in the task.
    StartWith({QStringLiteral("quickadd=false")});
    QTest::keyClicks(Edit(), QStringLiteral("Pay rent tomorrow !1"));
    EXPECT_FALSE(Said()->isVisible());
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(LastStored(), (TStoredTask{QStringLiteral("Pay rent tomorrow !1"), 0, QDate()}));
}

} // namespace
