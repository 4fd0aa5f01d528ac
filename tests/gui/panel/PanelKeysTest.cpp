/*
 * Drives the task panel by keyboard and mouse and checks the lists, the selection, the focus and
 * the stored rows after each action. The first group of tests sends events straight to a widget of
 * a panel that need not be on screen. The second, built on PanelInUseTest, slides the panel in and
 * waits until it is active, because real focus, typing through the window and button letters
 * depend on that. Where a key should bring up a box, its answer is queued before the key is
 * pressed, and Boxes.Take afterwards tells which boxes appeared.
 */
#include "PanelFixture.h"
#include "texts/Translations.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <string_view>

namespace {

// Compared as a vector of one element, so a match also proves that exactly one box came up.
const TModalAnswers::TSeen Confirmation{QStringLiteral("Confirmation"),
                                        QStringLiteral("Do you want to continue ?")};

// The assertion leaves just this helper when the field is missing; the dialog then goes on with
// its old text.
void SetText(QWidget& window, const char* name, const QString& text)
{
    auto* edit = window.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setPlainText(text);
}

TEST_F(PanelTest, EnterAddsTheTrimmedTaskSelectedOnToDoAndEmptiesTheLine)
{
    // The done task holds position 9, so the three rows have positions 1, 9 and 3 and the greatest
    // does not belong to an open task.
    Start(QStringLiteral("date"), {{QStringLiteral("Water plants")},
                                   {QStringLiteral("Old report"), 2, 0, {}, 9},
                                   {QStringLiteral("Call Ann")}});
    // The panel opens on the done page here, so the checks below prove that Enter switches to the
    // other page.
    ASSERT_EQ(Pages()->currentWidget(), Sheet("TabSheet2"));

    // The next id after three rows. The expected position is id + 6: task 4 gets 10, one more than
    // the 9 of the done task, and task 5 gets 11.
    int id = 4;
    // The main Enter key and the one on the number pad must act alike.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        Edit()->setFocus();
        // The blanks around the text are typed on purpose; the stored and listed text must come
        // without them.
        QTest::keyClicks(Edit(), QStringLiteral("  Buy milk %1  ").arg(id));
        QTest::keyClick(Edit(), enter);

        const QString text = QStringLiteral("Buy milk %1").arg(id);
        EXPECT_EQ(Pages()->currentWidget(), Sheet("TabSheet1"));
        EXPECT_EQ(Texts(List1()).last(), text);
        EXPECT_EQ(List1()->ItemIndex(), List1()->Count() - 1);
        EXPECT_EQ(Edit()->text(), QString());
        // The focus stays in the line, so the next task can be typed straight away.
        EXPECT_EQ(Panel->focusWidget(), Edit());
        // The position follows the greatest one, a done task's included.
        EXPECT_EQ(Stored().back(), (TStoredRow{id, text, 1, id + 6}));
        Pages()->setCurrentWidget(Sheet("TabSheet2"));
        ++id;
    }
    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("Water plants"), QStringLiteral("Call Ann"),
                           QStringLiteral("Buy milk 4"), QStringLiteral("Buy milk 5")}));
    EXPECT_EQ(Panel->Tasks().Count(), 5);
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(PanelTest, EnterOnABlankLineAddsNothingAndKeepsTheBlanks)
{
    Start(QStringLiteral("date"), {{QStringLiteral("Water plants")}});
    const auto before = Stored();
    Edit()->setFocus();
    // Blanks and a tab count as empty once trimmed. Unlike after a successful Enter, the line is
    // left as it was.
    Edit()->setText(QStringLiteral("  \t "));
    QTest::keyClick(Edit(), Qt::Key_Return);

    EXPECT_EQ(Edit()->text(), QStringLiteral("  \t "));
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("Water plants")});
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(PanelTest, AltFCompletesTheSelectedTaskAndReopensADoneOne)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")},
                                   {QStringLiteral("B")},
                                   {QStringLiteral("C")},
                                   {QStringLiteral("D"), 2}});
    // The entry line has the focus: Alt+F works on the page in front.
    Focus(List1(), 1);
    Edit()->setFocus();
    QTest::keyClick(Edit(), Qt::Key_F, Qt::AltModifier);
    // The letter of the shortcut must not end up in the entry line that has the focus.
    EXPECT_EQ(Edit()->text(), QString());
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    // B was at index 1; C moves up into its place and becomes the selected entry.
    EXPECT_EQ(List1()->ItemIndex(), 1);
    EXPECT_EQ(Texts(List2()), (QStringList{QStringLiteral("B"), QStringLiteral("D")}));
    // The task arrives in the done list without being selected there.
    EXPECT_EQ(List2()->ItemIndex(), -1);
    EXPECT_EQ(Pages()->currentWidget(), Sheet("TabSheet1"));
    EXPECT_EQ(Stored()[1].Status, 2);

    // Completing the last entry selects the new last one.
    QTest::keyClick(Edit(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("A")});
    // C was the last entry at index 1, so the selection steps back to index 0.
    EXPECT_EQ(List1()->ItemIndex(), 0);
    EXPECT_EQ(Texts(List2()),
              (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));

    // With the done page in front the same key works the other way: B, first in that list, goes
    // back to the open tasks.
    Focus(List2(), 0);
    QTest::keyClick(List2(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Texts(List2()), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_EQ(List2()->ItemIndex(), 0);
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(List1()->ItemIndex(), 0);
    EXPECT_EQ(Pages()->currentWidget(), Sheet("TabSheet2"));
    // Two tasks changed their status on the way, yet the four positions are still 1 to 4:
    // completing and reopening leave the position alone.
    EXPECT_EQ(Stored(), (std::vector<TStoredRow>{{1, QStringLiteral("A"), 1, 1},
                                                 {2, QStringLiteral("B"), 1, 2},
                                                 {3, QStringLiteral("C"), 2, 3},
                                                 {4, QStringLiteral("D"), 2, 4}}));
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(PanelTest, DeleteInAFocusedListAsksAndDeletesTheSelectedTask)
{
    Start(QStringLiteral("date"),
          {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}});
    Focus(List1(), 1);
    // The answer has to be waiting before the key is pressed, because the key brings the box up.
    Boxes.Queue("btnNo");
    QTest::keyClick(List1(), Qt::Key_Delete);
    EXPECT_EQ(Boxes.Take(), std::vector{Confirmation});
    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(Stored().size(), 3U);

    // What one more Delete should leave: the remaining texts and the index selected next.
    struct TStep
    {
        QStringList Left;
        int Selected;
    };
    const TStep steps[] = {
        {{QStringLiteral("A"), QStringLiteral("C")}, 1}, // the next entry
        {{QStringLiteral("A")}, 0},                      // the new last entry
        {{}, -1},                                        // the list is empty
    };
    // Index 1 is still selected after the refusal. Deleting B leaves A and C with C at index 1,
    // deleting C leaves A at index 0, and deleting A leaves nothing, index -1.
    for (const TStep& step : steps) {
        Boxes.Queue("btnYes");
        QTest::keyClick(List1(), Qt::Key_Delete);
        EXPECT_EQ(Boxes.Take(), std::vector{Confirmation});
        EXPECT_EQ(Texts(List1()), step.Left);
        EXPECT_EQ(List1()->ItemIndex(), step.Selected);
        // The list on screen, the tasks in memory and the rows in the file are compared
        // separately, so a deletion that misses one of them shows.
        EXPECT_EQ(Panel->Tasks().Count(), step.Left.size());
        QStringList stored;
        for (const TStoredRow& row : Stored())
            stored << row.Text;
        EXPECT_EQ(stored, step.Left);
    }
}

struct TIdleKey
{
    const char* Name;
    // True sends the key to the entry line, false to the list of open tasks.
    bool OnEntryLine;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

TEST_F(PanelTest, KeysWithOtherModifiersOrOutsideTheListsChangeNoTask)
{
    Start(QStringLiteral("manual"), {{QStringLiteral("A")}, {QStringLiteral("B"), 2}});
    const auto before = Stored();
    const TIdleKey keys[] = {
        {"Delete in the entry line", true, Qt::Key_Delete, Qt::NoModifier},
        {"F2 in the entry line", true, Qt::Key_F2, Qt::NoModifier},
        {"Alt+Down in the entry line", true, Qt::Key_Down, Qt::AltModifier},
        {"Ctrl+Delete", false, Qt::Key_Delete, Qt::ControlModifier},
        {"Shift+Delete", false, Qt::Key_Delete, Qt::ShiftModifier},
        {"Alt+Shift+F", false, Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier},
        {"Ctrl+Alt+F", false, Qt::Key_F, Qt::AltModifier | Qt::ControlModifier},
        {"Ctrl+Alt+V", false, Qt::Key_V, Qt::AltModifier | Qt::ControlModifier},
        {"Shift+F2", false, Qt::Key_F2, Qt::ShiftModifier},
    };
    for (const TIdleKey& key : keys) {
        // A task is selected in each round, so a key that was wrongly accepted would have
        // something to act on.
        Focus(List1(), 0);
        QWidget* target = List1();
        if (key.OnEntryLine) {
            Edit()->setText(QStringLiteral("abc"));
            // With the cursor in front of the text, Delete has a character to remove.
            Edit()->setCursorPosition(0);
            Edit()->setFocus();
            target = Edit();
        }
        QTest::keyClick(target, key.Key, key.Modifiers);
        // No answer is queued in this test, so a box that came up would be noticed here.
        EXPECT_TRUE(Boxes.Take().empty()) << key.Name;
        EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("A")}) << key.Name;
        EXPECT_EQ(Texts(List2()), QStringList{QStringLiteral("B")}) << key.Name;
        EXPECT_EQ(Stored(), before) << key.Name;
    }
    // Delete reached the entry line itself.
    Edit()->setText(QStringLiteral("abc"));
    Edit()->setCursorPosition(0);
    Edit()->setFocus();
    QTest::keyClick(Edit(), Qt::Key_Delete);
    EXPECT_EQ(Edit()->text(), QStringLiteral("bc"));
}

TEST_F(PanelTest, AltWithALetterNeverTypesIntoTheEntryLine)
{
    Start(QStringLiteral("date"), {});
    // Shift is added to F and P, which with Alt alone are commands of the panel; the texts below
    // must not treat the near miss as typing.
    const struct
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {{Qt::Key_G, Qt::AltModifier},
                {Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier},
                {Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier},
                {Qt::Key_Q, Qt::AltModifier}};
    Edit()->setFocus();
    for (const auto& key : keys) {
        QTest::keyClick(Edit(), key.Key, key.Modifiers);
        // The loop does not clear the line between rounds, so a letter that slipped in would also
        // show in later rounds.
        EXPECT_EQ(Edit()->text(), QString())
            << QKeySequence(key.Key | key.Modifiers).toString().toStdString();
    }
    // Plain and shifted letters still type.
    QTest::keyClicks(Edit(), QStringLiteral("gF"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("gF"));
}

TEST_F(PanelTest, F2EditsTheTaskAndTickingDoneMovesItToDone)
{
    Start(QStringLiteral("date"),
          {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}});
    Focus(List1(), 1);
    // The function works on the open dialog before the named button is pressed, so OK saves the
    // text set here.
    Boxes.Queue("btnOK", [](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("FrmItem"));
        SetText(dialog, "edtText", QStringLiteral("B renamed"));
    });
    QTest::keyClick(List1(), Qt::Key_F2);
    EXPECT_EQ(Boxes.Take().size(), 1U);
    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("A"), QStringLiteral("B renamed"), QStringLiteral("C")}));
    EXPECT_EQ(List1()->ItemIndex(), 1);
    // Only the text differs from the row as written: id 2, status 1 and position 2 are kept.
    EXPECT_EQ(Stored()[1], (TStoredRow{2, QStringLiteral("B renamed"), 1, 2}));

    Focus(List1(), 0);
    Boxes.Queue("btnOK", [](QWidget& dialog) {
        // Ticking the box and pressing OK has the same effect as Alt+F: the task changes lists,
        // and the page in front stays.
        dialog.findChild<QCheckBox*>(QStringLiteral("chkDone"))->setChecked(true);
    });
    QTest::keyClick(List1(), Qt::Key_F2);
    EXPECT_EQ(Boxes.Take().size(), 1U);
    // A was selected at index 0 and has left, so the first list now starts with the renamed task.
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("B renamed"), QStringLiteral("C")}));
    EXPECT_EQ(Texts(List2()), QStringList{QStringLiteral("A")});
    EXPECT_EQ(List2()->ItemIndex(), -1);
    EXPECT_EQ(Pages()->currentWidget(), Sheet("TabSheet1"));
    EXPECT_EQ(Stored()[0].Status, 2);

    // A double click opens the selected task too; Cancel changes nothing.
    const auto before = Stored();
    // Index 1 is C now, since A has moved to the other list.
    Focus(List1(), 1);
    Boxes.Queue("btnCancel");
    QTest::mouseDClick(List1()->viewport(), Qt::LeftButton, {}, RowPoint(List1(), 1));
    EXPECT_EQ(Boxes.Take().size(), 1U);
    EXPECT_EQ(Stored(), before);
}

TEST_F(PanelTest, AltVAsksAndPurgesTheDoneTasksAndAsksNothingWhenThereAreNone)
{
    Start(QStringLiteral("date"),
          {{QStringLiteral("A")}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 2}});
    // The command needs neither a list in focus nor the done page in front.
    Edit()->setFocus();
    Boxes.Queue("btnNo");
    QTest::keyClick(Edit(), Qt::Key_V, Qt::AltModifier);
    // Answering No has to leave both done tasks in the list and in the file.
    EXPECT_EQ(Boxes.Take(), std::vector{Confirmation});
    EXPECT_EQ(Texts(List2()), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(Stored().size(), 3U);

    Boxes.Queue("btnYes");
    QTest::keyClick(Edit(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(Boxes.Take(), std::vector{Confirmation});
    EXPECT_EQ(Texts(List2()), QStringList());
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("A")});
    EXPECT_EQ(Panel->Tasks().Count(), 1);
    EXPECT_EQ(Stored(), (std::vector<TStoredRow>{{1, QStringLiteral("A"), 1, 1}}));

    // With no done task left there is nothing to confirm. No answer is queued, and the check
    // expects that no box appears.
    QTest::keyClick(Edit(), Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(PanelTest, AltUpAndDownMoveTasksInTheManualOrderAndStoreThePositions)
{
    Start(QStringLiteral("manual"),
          {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}});
    Focus(List1(), 0);
    QTest::keyClick(List1(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(List1()->ItemIndex(), 1);
    // Moving A down exchanges the positions of A and B, 1 and 2; C keeps 3.
    EXPECT_EQ(Stored(), (std::vector<TStoredRow>{{1, QStringLiteral("A"), 1, 2},
                                                 {2, QStringLiteral("B"), 1, 1},
                                                 {3, QStringLiteral("C"), 1, 3}}));

    QTest::keyClick(List1(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // The selection follows the moved task: index 1 after going down, index 0 after coming back
    // up.
    EXPECT_EQ(List1()->ItemIndex(), 0);
    // Counted before the moves that should do nothing. The trigger in the database records a write
    // even when the value stays the same, so an equal count later means no position was written.
    const auto writes = PositionWrites().size();

    // Up from the first entry and down from the last go nowhere.
    QTest::keyClick(List1(), Qt::Key_Up, Qt::AltModifier);
    Focus(List1(), 2);
    QTest::keyClick(List1(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(PositionWrites().size(), writes);
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(PanelTest, AltUpAndDownInAnotherOrderPointToTheSettings)
{
    Start(QStringLiteral("priority"), {{QStringLiteral("A")}, {QStringLiteral("B")}});
    const auto before = Stored();
    // The first two moves would lead nowhere in the manual order either, the third would swap A
    // and B. The same message is expected for the three of them.
    for (const auto& [index, key] :
         {std::pair{0, Qt::Key_Up}, std::pair{1, Qt::Key_Down}, std::pair{1, Qt::Key_Up}}) {
        Focus(List1(), index);
        Boxes.Queue("btnOK");
        QTest::keyClick(List1(), key, Qt::AltModifier);
        const auto seen = Boxes.Take();
        ASSERT_EQ(seen.size(), 1U);
        EXPECT_EQ(seen[0].Text, QStringLiteral("To move tasks, choose the Manual sort order in "
                                               "the settings (Alt+P)."));
        EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }
    EXPECT_EQ(Stored(), before);
    // Checks more than the equal rows above: a position rewritten with its old value would be
    // listed here.
    EXPECT_TRUE(PositionWrites().empty());
}

TEST_F(PanelTest, KeysOnTheScreenTabActAsInThePanel)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")},
                                   {QStringLiteral("B")},
                                   {QStringLiteral("C")},
                                   {QStringLiteral("D"), 2}});
    // The tab is a window apart from the panel, so these keys reach the panel's commands by
    // another way than in the tests above.
    TFormTab* tab = Tab();
    ASSERT_NE(tab, nullptr);

    // Alt+F with the entry line focused: the page in front decides.
    Focus(List1(), 0);
    Edit()->setFocus();
    QTest::keyClick(tab, Qt::Key_F, Qt::AltModifier);
    // A goes to the done list, although the keys were sent to the tab and the panel's focus is in
    // the entry line.
    EXPECT_EQ(Texts(List2()), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));

    // Delete and F2 need the panel's focus in a list.
    QTest::keyClick(tab, Qt::Key_Delete);
    QTest::keyClick(tab, Qt::Key_F2);
    EXPECT_TRUE(Boxes.Take().empty());
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("B"), QStringLiteral("C")}));

    // Now a list has the focus. Index 1 is C, as A has already been completed.
    Focus(List1(), 1);
    Boxes.Queue("btnYes");
    QTest::keyClick(tab, Qt::Key_Delete);
    EXPECT_EQ(Boxes.Take(), std::vector{Confirmation});
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("B")});

    // The tasks are sorted by date, so moving one brings up the message about the manual order.
    Boxes.Queue("btnOK");
    QTest::keyClick(tab, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Boxes.Take().size(), 1U);

    Boxes.Queue("btnYes");
    QTest::keyClick(tab, Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(Boxes.Take(), std::vector{Confirmation});
    EXPECT_EQ(Texts(List2()), QStringList());
    // A and D were done and are purged, C was deleted before. B keeps position 2: the positions
    // are not closed up after a deletion.
    EXPECT_EQ(Stored(), (std::vector<TStoredRow>{{2, QStringLiteral("B"), 1, 2}}));
}

TEST_F(PanelTest, OnlyALeftDoubleClickOpensTheTask)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")}, {QStringLiteral("B")}});
    Focus(List1(), 1);
    // No answer is queued for the right button, and the check after it expects no dialog.
    QTest::mouseDClick(List1()->viewport(), Qt::RightButton, {}, RowPoint(List1(), 1));
    EXPECT_TRUE(Boxes.Take().empty());
    Boxes.Queue("btnCancel");
    QTest::mouseDClick(List1()->viewport(), Qt::LeftButton, {}, RowPoint(List1(), 1));
    EXPECT_EQ(Boxes.Take().size(), 1U);
}

} // namespace

namespace {

// The panel slid in and active, as the user has it while working.
class PanelInUseTest : public PanelTest
{
protected:
    // Waits for the window to become active, since the application's focus widget is set only in
    // the active window. A failed wait ends this helper, not the test that called it.
    void ShowActive()
    {
        Panel->ShowPanel();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Panel.get()));
    }
    // Loads the texts for the rest of the run, so a test that changes the language must have it
    // put back; TearDown does that.
    static void UseLanguage(const char* code)
    {
        // No file of that name: the English texts.
        Translations::LoadPlatformCatalogue(QStringLiteral(NOTAVO_LANGUAGES_DIR "/lclstrconsts.") +
                                            QString::fromLatin1(code) + QStringLiteral(".po"));
    }
    void TearDown() override
    {
        // Back to English first, so the texts of one test do not carry over into the next.
        UseLanguage("none");
        PanelTest::TearDown();
    }
};

TEST_F(PanelInUseTest, EscapeSlidesThePanelOutFromEveryControl)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")}});
    // Each round slides the panel in again, because Escape at the end of the round before has put
    // it away.
    for (const bool fromList : {false, true}) {
        ShowActive();
        QWidget* control = fromList ? static_cast<QWidget*>(List1()) : Edit();
        // Selects the task and its page first; the next line then moves the focus to the control
        // under test, which may be the entry line.
        Focus(List1(), 0);
        control->setFocus();
        // With another modifier it does nothing.
        QTest::keyClick(control, Qt::Key_Escape, Qt::ShiftModifier);
        EXPECT_TRUE(Panel->PanelShown()) << fromList;
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_FALSE(Panel->PanelShown()) << fromList;
        EXPECT_FALSE(Panel->isVisible()) << fromList;
    }
    // On the tab while the panel is out, it leaves the panel out.
    QTest::keyClick(Tab(), Qt::Key_Escape);
    EXPECT_FALSE(Panel->PanelShown());
    EXPECT_TRUE(Boxes.Take().empty());
}

// One way into a list: the selection before the arrow key, after it, and after one further Down.
struct TArrowCase
{
    const char* Name;
    const char* Page;
    Qt::Key Key;
    // Selected in the list before the arrow, then once there, then after Down.
    int Before;
    int Arrived;
    int AfterDown;
};

TEST_F(PanelInUseTest, UpAndDownInTheEntryLineGoIntoTheListInFront)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")},
                                   {QStringLiteral("B")},
                                   {QStringLiteral("C")},
                                   {QStringLiteral("D"), 2},
                                   {QStringLiteral("E"), 2}});
    // With nothing selected, either arrow lands on the first entry. With the second selected,
    // index 1, the first Down only moves the focus and keeps 1; the next one goes on to 2.
    const TArrowCase cases[] = {
        {"Down, nothing selected", "TabSheet1", Qt::Key_Down, -1, 0, 1},
        {"Up, nothing selected", "TabSheet1", Qt::Key_Up, -1, 0, 1},
        {"Down, the second selected", "TabSheet1", Qt::Key_Down, 1, 1, 2},
        {"Down into Done", "TabSheet2", Qt::Key_Down, -1, 0, 1},
    };
    for (const TArrowCase& arrow : cases) {
        ShowActive();
        Pages()->setCurrentWidget(Sheet(arrow.Page));
        TListBox* list = Pages()->currentWidget() == Sheet("TabSheet1") ? List1() : List2();
        // Clears what the previous round left, so that -1 really starts without a selection.
        list->setCurrentIndex({});
        list->SetItemIndex(arrow.Before);
        Edit()->setFocus();
        Edit()->setText(QStringLiteral("typed"));
        QTest::keyClick(Edit(), arrow.Key);
        EXPECT_EQ(QApplication::focusWidget(), list) << arrow.Name;
        EXPECT_EQ(list->ItemIndex(), arrow.Arrived) << arrow.Name;
        // Sent to the list itself, as it has the focus by now, to prove that the arrows work there
        // from the entry reached.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->ItemIndex(), arrow.AfterDown) << arrow.Name;
        // The text being typed survives the trip into the list.
        EXPECT_EQ(Edit()->text(), QStringLiteral("typed")) << arrow.Name;
    }
    EXPECT_TRUE(Boxes.Take().empty());
}

// The letters that should answer the box in one language, and the label its Yes button should
// carry.
struct TMnemonicCase
{
    const char* Language;
    char Yes;
    char No;
    const char* YesText;
};

TEST_F(PanelInUseTest, TheConfirmationAnswersTheLettersOfItsButtons)
{
    // "none" stands for English, as no catalogue of that name is there. The letter for Yes is the
    // one marked by the ampersand: o for Oui, j for Ja.
    const TMnemonicCase cases[] = {{"none", 'y', 'n', "&Yes"},
                                   {"fr", 'o', 'n', "&Oui"},
                                   {"de", 'j', 'n', "&Ja"},
                                   {"it", 's', 'n', "&S\u00EC"}};
    // One task for each language: every round deletes the first one, so the last round still has
    // one and the file ends up empty.
    std::vector<TRow> rows;
    for (const TMnemonicCase& language : cases)
        rows.push_back(TRow(QString::fromLatin1(language.Language)));
    Start(QStringLiteral("date"), rows);
    ShowActive();
    for (const TMnemonicCase& language : cases) {
        UseLanguage(language.Language);
        QString yesText;
        const auto pressing = [&](char letter) {
            // The letter is captured by value, because the box opens after the outer call has
            // returned and its parameter is gone. The other variables live until the round ends
            // and are captured by reference.
            return [&, letter](QWidget& box) {
                yesText = box.findChild<QPushButton*>(QStringLiteral("btnYes"))->text();
                QTest::keyClick(&box, letter);
                // The function is queued without a button name, so the letter alone has to close
                // the box.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }))
                    << language.Language << ": the box stayed open after " << letter;
            };
        };
        Focus(List1(), 0);
        // Remembered by text, since after the deletion another task stands at index 0.
        const QString first = List1()->Item(0)->Text;
        // No keeps the task.
        Boxes.Queue(pressing(language.No));
        QTest::keyClick(List1(), Qt::Key_Delete);
        EXPECT_EQ(Texts(List1()).first(), first) << language.Language;
        EXPECT_EQ(yesText, QString::fromUtf8(language.YesText)) << language.Language;
        Boxes.Queue(pressing(language.Yes));
        QTest::keyClick(List1(), Qt::Key_Delete);
        EXPECT_FALSE(Texts(List1()).contains(first)) << language.Language;
        // One box for No and one for Yes.
        EXPECT_EQ(Boxes.Take().size(), 2U) << language.Language;
    }
    EXPECT_TRUE(Stored().empty());
}

// One text typed while a list has the focus, and the task that Enter should make of it.
struct TTypingCase
{
    const char* Name;
    const char* Page;
    // What the entry line holds before, with its cursor at the start.
    const char* Held;
    const char* Typed;
    const char* Added;
};

TEST_F(PanelInUseTest, TypingInAListGoesToTheEntryLineWhereEnterAddsIt)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")}, {QStringLiteral("B"), 2}});
    ShowActive();
    // In the third case the cursor stands before the held "Buy ", yet the result must be "Buy
    // milk": the typing goes on at the end. In the last one the leading blank is trimmed when the
    // task is added.
    const TTypingCase cases[] = {
        {"in To do after the Task dialog", "TabSheet1", "", "Buy stamps", "Buy stamps"},
        {"in Done, capitals, digits and signs", "TabSheet2", "", "Call Ann: 2x 10%",
         "Call Ann: 2x 10%"},
        {"after what the entry line holds", "TabSheet1", "Buy ", "milk", "Buy milk"},
        {"a blank first", "TabSheet2", "", " Post", "Post"},
    };
    for (const TTypingCase& typing : cases) {
        TListBox* list = std::string_view(typing.Page) == "TabSheet1" ? List1() : List2();
        Focus(list, 0);
        Edit()->setText(QString::fromLatin1(typing.Held));
        Edit()->setCursorPosition(0);
        // F2, then Escape in the Task dialog: the keyboard is back in the list.
        Boxes.Queue([](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
        QTest::keyClick(list, Qt::Key_F2);
        // Closing the dialog gives the window and the list their focus back a little later; keys
        // sent before that could go elsewhere.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return QApplication::activeWindow() == Panel.get() &&
                   QApplication::focusWidget() == list;
        })) << typing.Name;
        // Typed as the keyboard types: into whichever control has the keyboard.
        for (const char character : std::string_view(typing.Typed))
            QTest::keyClick(Panel->windowHandle(), character);
        // The first character was sent while the list had the focus, and it must have moved the
        // focus as well as being typed.
        EXPECT_EQ(QApplication::focusWidget(), Edit()) << typing.Name;
        QTest::keyClick(Panel->windowHandle(), Qt::Key_Return);
        // Ids only grow, so the last stored row is the task just added.
        EXPECT_EQ(Stored().back().Text, QString::fromLatin1(typing.Added)) << typing.Name;
        EXPECT_EQ(Texts(List1()).last(), QString::fromLatin1(typing.Added)) << typing.Name;
        EXPECT_EQ(Edit()->text(), QString()) << typing.Name;
        // The one box is the Task dialog opened by F2; adding the task asks nothing.
        EXPECT_EQ(Boxes.Take().size(), 1U) << typing.Name;
    }
}

TEST_F(PanelInUseTest, KeysThatTypeNothingStayWithTheList)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")}, {QStringLiteral("B")}});
    ShowActive();
    Focus(List1(), 0);
    // The keys below go to the window, which passes them to whichever widget has the focus, so the
    // list must have it by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == List1(); }));
    // Movement, list shortcuts, an Alt letter and Backspace: none of them should be taken for the
    // start of a new task.
    const struct
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {{Qt::Key_Down, Qt::NoModifier},
                {Qt::Key_A, Qt::ControlModifier},
                {Qt::Key_C, Qt::ControlModifier},
                {Qt::Key_G, Qt::AltModifier},
                {Qt::Key_Backspace, Qt::NoModifier}};
    for (const auto& key : keys) {
        QTest::keyClick(Panel->windowHandle(), key.Key, key.Modifiers);
        const QString name = QKeySequence(key.Key | key.Modifiers).toString();
        EXPECT_EQ(Edit()->text(), QString()) << name.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), List1()) << name.toStdString();
    }
    // Down moved the selection from 0 to 1, and the four keys after it left it there.
    EXPECT_EQ(List1()->ItemIndex(), 1);
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(PanelInUseTest, HomeAndEndSelectTheFirstAndTheLastTaskShown)
{
    Start(QStringLiteral("date"), {{QStringLiteral("Apple")},
                                   {QStringLiteral("Pear")},
                                   {QStringLiteral("Apple pie")},
                                   {QStringLiteral("Plum")},
                                   {QStringLiteral("Old"), 2},
                                   {QStringLiteral("Older"), 2}});
    ShowActive();
    for (TListBox* list : {List1(), List2()}) {
        // Starts at index 1. In the done list, which has two tasks, that is already the end, so
        // End must stay there and Home must go back to 0.
        Focus(list, 1);
        QTest::keyClick(list, Qt::Key_End);
        EXPECT_EQ(list->ItemIndex(), list->Count() - 1) << list->objectName().toStdString();
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(list->ItemIndex(), 0) << list->objectName().toStdString();
    }
    // While filtering: the first and the last of those shown.
    Focus(List1(), 1);
    QTest::keyClick(List1(), Qt::Key_F, Qt::ControlModifier);
    // Typed in small letters, it matches "Apple" at index 0 and "Apple pie" at index 2.
    QTest::keyClicks(Child<QLineEdit>("FilterLine"), QStringLiteral("apple"));
    // The focus is in the filter line after typing, where Home and End would move the text cursor.
    List1()->setFocus();
    QTest::keyClick(List1(), Qt::Key_End);
    // The index counts hidden tasks too: the last task shown is 2, not 1, and "Plum" at 3 is
    // passed over.
    EXPECT_EQ(List1()->ItemIndex(), 2);
    QTest::keyClick(List1(), Qt::Key_Home);
    EXPECT_EQ(List1()->ItemIndex(), 0);
    // The filter text went into its own line and not into the one for new tasks.
    EXPECT_EQ(Edit()->text(), QString());
}

} // namespace
