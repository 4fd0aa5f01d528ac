/*
 * Checks how the panel narrows its two lists to the tasks that hold the typed words, and how its
 * commands behave meanwhile. The tests fill the panel with Start, bring it to the front with
 * ShowActive so that keys and focus work, then open the filter line and type. Results are read in
 * two places: the lists, for what is shown and selected, and the stored rows, for what a command
 * really changed. Message boxes run nested event loops, so their answers are queued before the key
 * that raises them, and Boxes.Take() afterwards hands over those that came up.
 */
#include "PanelFixture.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

namespace {

const TModalAnswers::TSeen Confirmation{QStringLiteral("Confirmation"),
                                        QStringLiteral("Do you want to continue ?")};
// Compared letter for letter with the tooltip, so a change to the panel's wording has to be made
// here too.
const QString MoveFiltered = QStringLiteral("To move tasks, first clear the filter (Escape).");

class FilterTest : public PanelTest
{
protected:
    QLineEdit* Filter() const { return Child<QLineEdit>("FilterLine"); }

    // The panel in front and active, as a user has it.
    void ShowActive()
    {
        Panel->ShowPanel();
        // A failed ASSERT leaves just this helper; the calling test goes on and its later checks
        // may fail as a consequence.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Panel.get()));
    }

    // Ctrl+F from the entry line, then the words typed.
    void Type(const QString& words)
    {
        QTest::keyClick(Edit(), Qt::Key_F, Qt::ControlModifier);
        // isVisible() is also false while a parent is hidden, so ShowActive has to come before
        // Type.
        ASSERT_TRUE(Filter()->isVisible());
        // The words replace the old text in one change; tests that want a change per letter use
        // QTest::keyClicks instead.
        Filter()->setText(words);
    }

    // An index of -1, no selection, gives an empty string, so a test comparing with a task's text
    // fails cleanly instead of reading an item that is not there.
    static QString Selected(const TListBox* list)
    {
        const int index = list->ItemIndex();
        return index >= 0 ? list->Item(index)->Text : QString();
    }

    // Keeps the order of rows and picks one status: 1 is to do, 2 is done. As it reads the stored
    // rows, it also returns tasks the filter hides.
    static QStringList StoredTexts(const std::vector<TStoredRow>& rows, int status)
    {
        QStringList texts;
        for (const TStoredRow& row : rows) {
            if (row.Status == status)
                texts << row.Text;
        }
        return texts;
    }
};

// Three tasks to do and two done, with and without notes and accents.
const std::vector<TRow> MatchRows = {
    {QStringLiteral("Buy milk")},
    {QStringLiteral("Call the Plumber"), 1, 0, {}, 0, QStringLiteral("Kitchen sink leaks")},
    {QStringLiteral("Réserver l'hôtel à Zürich")},
    {QStringLiteral("Renew passport"), 2, 0, {}, 0, QStringLiteral("Bring two photos")},
    {QStringLiteral("ÉTÉ festival tickets"), 2},
};

struct TMatchCase
{
    const char* Name;
    QString Typed;
    QStringList ToDo;
    QStringList Done;
};

TEST_F(FilterTest, BothListsShowTheTasksHoldingEveryTypedWord)
{
    Start(QStringLiteral("date"), MatchRows);
    ShowActive();
    const QString milk = QStringLiteral("Buy milk");
    const QString plumber = QStringLiteral("Call the Plumber");
    const QString hotel = QStringLiteral("Réserver l'hôtel à Zürich");
    const QString passport = QStringLiteral("Renew passport");
    const QString festival = QStringLiteral("ÉTÉ festival tickets");
    // Words are looked for one by one in the text and the note. "sink call" finds the plumber,
    // with "call" in the text and "sink" in the note, while "milk sink" finds nothing because the
    // two words are in different tasks. "plumberkitchen" would match only if text and note were
    // joined without a break. "e" leaves out "Buy milk", the one task without that letter.
    const TMatchCase cases[] = {
        {"other case", QStringLiteral("MILK"), {milk}, {}},
        {"accents left out", QStringLiteral("zurich hotel"), {hotel}, {}},
        {"accents typed on a plain text", QStringLiteral("plümber"), {plumber}, {}},
        {"capitals with accents", QStringLiteral("ete"), {}, {festival}},
        {"accents typed on capitals", QStringLiteral("été"), {}, {festival}},
        {"any word order", QStringLiteral("tickets festival"), {}, {festival}},
        {"one word in the text, one in the note", QStringLiteral("sink call"), {plumber}, {}},
        {"the note alone", QStringLiteral("photos"), {}, {passport}},
        {"part of a word, in both lists",
         QStringLiteral("e"),
         {plumber, hotel},
         {passport, festival}},
        {"a word held by no task", QStringLiteral("milk sink"), {}, {}},
        {"no word across the text and the note", QStringLiteral("plumberkitchen"), {}, {}},
        {"nothing typed but blanks",
         QStringLiteral("  \t "),
         {milk, plumber, hotel},
         {passport, festival}},
    };
    QTest::keyClick(Edit(), Qt::Key_F, Qt::ControlModifier);
    for (const TMatchCase& test : cases) {
        // The line stays open between cases and the new words replace the old, so tasks hidden by
        // one case must come back for the next.
        Filter()->setText(test.Typed);
        EXPECT_EQ(Texts(List1()), test.ToDo) << test.Name;
        EXPECT_EQ(Texts(List2()), test.Done) << test.Name;
    }
    // Typed keys filter as they come.
    Filter()->clear();
    // Four separate key presses, so the filter is applied to "P", "PA", "PAS" and "PASS" in turn.
    QTest::keyClicks(Filter(), QStringLiteral("PASS"));
    EXPECT_EQ(Texts(List1()), QStringList());
    EXPECT_EQ(Texts(List2()), QStringList{passport});
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(FilterTest, CtrlFOrASlashInTheEmptyEntryLineOpensTheLineBelowTheLists)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")}, {QStringLiteral("B")}});
    ShowActive();
    const QRect entry = Edit()->geometry();
    // Both rectangles are taken before the line opens; they are the reference for the checks while
    // it is open and after it closes.
    const QRect pages = Pages()->geometry();
    EXPECT_FALSE(Filter()->isVisible());

    // A slash after other text is text.
    Edit()->setText(QStringLiteral("half"));
    QTest::keyClick(Edit(), Qt::Key_Slash, Qt::NoModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("half/"));
    EXPECT_FALSE(Filter()->isVisible());
    Edit()->clear();

    QTest::keyClick(Edit(), Qt::Key_Slash, Qt::NoModifier);
    // The slash that opens the filter is used up: it lands neither in the entry line nor, as
    // checked below, in the filter line.
    EXPECT_EQ(Edit()->text(), QString());
    ASSERT_TRUE(Filter()->isVisible());
    EXPECT_TRUE(Filter()->hasFocus());
    EXPECT_EQ(Filter()->text(), QString());
    // The entry line and the lists keep their places; the lists end above the line.
    EXPECT_EQ(Edit()->geometry(), entry);
    EXPECT_EQ(Pages()->geometry().topLeft(), pages.topLeft());
    EXPECT_EQ(Pages()->width(), pages.width());
    EXPECT_LT(Pages()->geometry().bottom(), Filter()->geometry().top());
    // The filter line takes its room from the bottom of the area the pages had, so the panel does
    // not grow.
    EXPECT_LE(Filter()->geometry().bottom(), pages.bottom());

    QTest::keyClick(Filter(), Qt::Key_Escape);
    EXPECT_FALSE(Filter()->isVisible());
    // The whole rectangle is compared, so the pages must get back the full height they gave up.
    EXPECT_EQ(Pages()->geometry(), pages);
    // Escape closed the filter, not the panel.
    EXPECT_TRUE(Panel->PanelShown());

    // Ctrl+F from a list, and again from the line, which keeps the typed words.
    Focus(List2(), -1);
    Focus(List1(), 0);
    QTest::keyClick(List1(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Filter()->hasFocus());
    QTest::keyClicks(Filter(), QStringLiteral("b"));
    QTest::keyClick(Filter(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(Filter()->hasFocus());
    EXPECT_EQ(Filter()->text(), QStringLiteral("b"));
    // The lower-case "b" lets "B" through and hides "A", which was the selected task.
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("B")});
    // Down goes into the list in front, the shown task selected.
    QTest::keyClick(Filter(), Qt::Key_Down);
    EXPECT_TRUE(List1()->hasFocus());
    EXPECT_EQ(Selected(List1()), QStringLiteral("B"));
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(FilterTest, CommandsActOnTheTasksAsShown)
{
    Start(QStringLiteral("date"), {{QStringLiteral("alpha one")},
                                   {QStringLiteral("beta")},
                                   {QStringLiteral("alpha two")},
                                   {QStringLiteral("gamma")},
                                   {QStringLiteral("alpha three")}});
    ShowActive();
    // Index 1 is "beta", which the word "alpha" is about to hide, so the selection has to move.
    Focus(List1(), 1);
    Type(QStringLiteral("alpha"));
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("alpha one"), QStringLiteral("alpha two"),
                                           QStringLiteral("alpha three")}));
    // "beta" is hidden: the first task shown takes the selection.
    EXPECT_EQ(Selected(List1()), QStringLiteral("alpha one"));

    // Alt+F from the filter line completes the selected task shown; the next
    // one shown is selected, not the hidden "beta".
    QTest::keyClick(Filter(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Filter()->text(), QStringLiteral("alpha"));
    // The stored rows show which task was really completed. A command that took the shown index
    // for an index into all the tasks could hit a hidden one instead.
    EXPECT_EQ(StoredTexts(Stored(), 2), QStringList{QStringLiteral("alpha one")});
    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("alpha two"), QStringLiteral("alpha three")}));
    EXPECT_EQ(Selected(List1()), QStringLiteral("alpha two"));
    EXPECT_EQ(Texts(List2()), QStringList{QStringLiteral("alpha one")});

    // Delete in the list: the shown task after it takes the selection.
    QTest::keyClick(Filter(), Qt::Key_Down);
    ASSERT_TRUE(List1()->hasFocus());
    // The answer must be waiting before the key is sent: keyClick does not return until the
    // confirmation has been closed.
    Boxes.Queue("btnYes");
    QTest::keyClick(List1(), Qt::Key_Delete);
    EXPECT_EQ(Boxes.Take(), std::vector{Confirmation});
    // "alpha two" alone is gone; the hidden "beta" and "gamma" are still stored, so the deletion
    // went by the task and not by its place among all of them.
    EXPECT_EQ(StoredTexts(Stored(), 1),
              (QStringList{QStringLiteral("beta"), QStringLiteral("gamma"),
                           QStringLiteral("alpha three")}));
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("alpha three")});
    EXPECT_EQ(Selected(List1()), QStringLiteral("alpha three"));

    // F2 opens the task shown; a text the filter no longer lets through hides it.
    Boxes.Queue("btnOK", [](QWidget& dialog) {
        auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("alpha three"));
        text->setPlainText(QStringLiteral("delta"));
    });
    QTest::keyClick(List1(), Qt::Key_F2);
    EXPECT_EQ(Boxes.Take().size(), 1U);
    EXPECT_EQ(
        StoredTexts(Stored(), 1),
        (QStringList{QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("delta")}));
    EXPECT_EQ(Texts(List1()), QStringList());
    // "delta" does not hold "alpha", so the list is left empty and must report no selection
    // instead of a stale index.
    EXPECT_EQ(List1()->ItemIndex(), -1);
    EXPECT_EQ(Texts(List2()), QStringList{QStringLiteral("alpha one")});

    // Adding a task closes the filter so that the new task shows selected.
    Edit()->setText(QStringLiteral("epsilon"));
    // "epsilon" does not hold "alpha" either: with the filter still on, the new task would be
    // hidden at once.
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_FALSE(Filter()->isVisible());
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("beta"), QStringLiteral("gamma"),
                                           QStringLiteral("delta"), QStringLiteral("epsilon")}));
    EXPECT_EQ(Selected(List1()), QStringLiteral("epsilon"));
}

TEST_F(FilterTest, ManualMovesAreRefusedWhileFiltering)
{
    Start(QStringLiteral("manual"), {{QStringLiteral("ant")},
                                     {QStringLiteral("bee")},
                                     {QStringLiteral("ant hill")},
                                     {QStringLiteral("cat")}});
    ShowActive();
    // A copy of all stored rows, compared at the end to show that none of the refused moves
    // changed anything.
    const auto before = Stored();
    Type(QStringLiteral("ant"));
    QTest::keyClick(Filter(), Qt::Key_Down);
    ASSERT_TRUE(List1()->hasFocus());
    // The filter line says why, without a box, in place of whatever was said
    // before; the keyboard stays in the list.
    const auto sayOther = [&] {
        QToolTip::showText(List1()->mapToGlobal(QPoint()), QStringLiteral("other"), List1());
    };
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        sayOther();
        QTest::keyClick(List1(), key, Qt::AltModifier);
        EXPECT_TRUE(Boxes.Take().empty());
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), MoveFiltered);
        EXPECT_TRUE(List1()->hasFocus());
        EXPECT_EQ(Filter()->text(), QStringLiteral("ant"));
    }
    // A drag is refused once the mouse has gone far enough to start it.
    QWidget* viewport = List1()->viewport();
    const QPoint from = RowPoint(List1(), 0);
    // These are rows as shown: 0 is "ant" and 1 is "ant hill", with "bee" between them hidden. A
    // whole row of travel is enough to start a drag.
    const QPoint to = RowPoint(List1(), 1);
    sayOther();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport, to);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    EXPECT_TRUE(Boxes.Take().empty());
    EXPECT_EQ(QToolTip::text(), MoveFiltered);
    // Called directly, the move does nothing either.
    Panel->MoveTask(List1(), 2, 0);

    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("ant"), QStringLiteral("ant hill")}));
    EXPECT_EQ(Stored(), before);
    // Checked besides the stored rows because writing the same positions again would leave those
    // rows equal.
    EXPECT_TRUE(PositionWrites().empty());

    // Once the filter is closed, tasks move again.
    QTest::keyClick(List1(), Qt::Key_Escape);
    ASSERT_FALSE(Filter()->isVisible());
    Focus(List1(), 0);
    QTest::keyClick(List1(), Qt::Key_Down, Qt::AltModifier);
    // With all four tasks back, "ant" changes places with "bee", the neighbour that was hidden.
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("bee"), QStringLiteral("ant"),
                                           QStringLiteral("ant hill"), QStringLiteral("cat")}));
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(FilterTest, EscapeRestoresTheSelectionOrKeepsTheSelectedTask)
{
    Start(QStringLiteral("date"), {{QStringLiteral("alpha one")},
                                   {QStringLiteral("beta")},
                                   {QStringLiteral("alpha two")},
                                   {QStringLiteral("done alpha"), 2},
                                   {QStringLiteral("done beta"), 2}});
    ShowActive();
    Focus(List2(), 1);
    // Both lists select a task that "alpha" will hide. The first list is focused last, so it has
    // the keyboard when Ctrl+F comes and must have it again after Escape.
    Focus(List1(), 1);
    QTest::keyClick(List1(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Filter(), QStringLiteral("alpha"));
    EXPECT_EQ(Selected(List1()), QStringLiteral("alpha one"));
    EXPECT_EQ(Selected(List2()), QStringLiteral("done alpha"));
    QTest::keyClick(Filter(), Qt::Key_Escape);
    EXPECT_FALSE(Filter()->isVisible());
    EXPECT_EQ(Filter()->text(), QString());
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("alpha one"), QStringLiteral("beta"),
                                           QStringLiteral("alpha two")}));
    // Typing moved both selections to a shown task; Escape undoes that in both lists, including
    // the one without the keyboard.
    EXPECT_EQ(Selected(List1()), QStringLiteral("beta"));
    EXPECT_EQ(Selected(List2()), QStringLiteral("done beta"));
    EXPECT_TRUE(List1()->hasFocus());

    // The task selected before went to "Done" meanwhile: the selected one stays.
    Focus(List1(), 0);
    QTest::keyClick(List1(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Filter(), QStringLiteral("alpha"));
    QTest::keyClick(Filter(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(Selected(List1()), QStringLiteral("alpha two"));
    QTest::keyClick(Filter(), Qt::Key_Escape);
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("beta"), QStringLiteral("alpha two")}));
    EXPECT_EQ(Selected(List1()), QStringLiteral("alpha two"));
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(FilterTest, TenThousandTasksAreFilteredToTheMatchingOnes)
{
    std::vector<TRow> rows;
    for (int i = 1; i <= 10'000; ++i) {
        // One task in seven names the café in its note, one in eleven in its text.
        const QString text = i % 11 == 0 ? QStringLiteral("Réunion au Café %1").arg(i)
                                         : QStringLiteral("Task %1").arg(i);
        // Text and note spell the words with different accents and capitals, so "reunion cafe" has
        // to match both "Réunion au Café" and "CAFE, réunion".
        const QString note = i % 7 == 0 ? QStringLiteral("Meet at the CAFE, réunion") : QString();
        rows.emplace_back(text, i % 3 == 0 ? 2 : 1, 0, QDate(), 0, note);
    }
    // The texts of the tasks of a status that name the café and hold the digits.
    const auto expected = [&rows](int status, const QString& digits) {
        QStringList texts;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const int i = int(k) + 1;
            if (rows[k].Status == status && (i % 11 == 0 || i % 7 == 0) &&
                rows[k].Text.contains(digits))
                texts << rows[k].Text;
        }
        return texts;
    };
    Start(QStringLiteral("date"), rows);
    ShowActive();
    ASSERT_EQ(List1()->Count() + List2()->Count(), 10'000);
    Type(QStringLiteral("reunion cafe"));
    EXPECT_EQ(Texts(List1()), expected(1, QString()));
    EXPECT_EQ(Texts(List2()), expected(2, QString()));
    // Tasks divisible by both 7 and 11 would be counted twice, so those divisible by 77 come off
    // once: 1428 + 909 - 129 = 2208.
    EXPECT_EQ(Texts(List1()).size() + Texts(List2()).size(),
              10'000 / 7 + 10'000 / 11 - 10'000 / 77);
    EXPECT_EQ(Selected(List1()), expected(1, QString()).first());

    // The words may be split between text and note: "Task 777" has "77" in its text and the other
    // two words in its note, as 777 is 7 times 111.
    Filter()->setText(QStringLiteral("77 cafe reunion"));
    EXPECT_EQ(Texts(List1()), expected(1, QStringLiteral("77")));
    EXPECT_EQ(Texts(List2()), expected(2, QStringLiteral("77")));
    // A fixed example beside the computed lists: 7700 is divisible by 11 but not by 3, so it is a
    // task to do with the café in its text.
    EXPECT_TRUE(Texts(List1()).contains(QStringLiteral("Réunion au Café 7700")));
    QTest::keyClick(Filter(), Qt::Key_Escape);
    // With the filter closed, the model of each list must again have as many rows as the list
    // counts.
    EXPECT_EQ(List1()->model()->rowCount(), List1()->Count());
    EXPECT_EQ(List2()->model()->rowCount(), List2()->Count());
    EXPECT_TRUE(Boxes.Take().empty());
}

} // namespace
