/*
 * Checks where the panel places tasks in its two lists and which hint it gives for the entry under
 * the pointer. Each test fills the panel through Start, acts on it by a direct call or by mouse
 * moves, and reads the result back from the list boxes. The hint tests show the panel before they
 * move the pointer. Two of them also plant a text in the viewport's tooltip property, and its fate
 * tells whether the hint was built anew.
 */
#include "PanelFixture.h"
#include "config/Settings.h"

#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace {

struct TInsertCase
{
    qint64 Id;
    int Priority;
    int Index;
};

TEST_F(PanelTest, InsertSortedPutsATaskBeforeTheFirstEntryThatDoesNotSortBeforeIt)
{
    Start(QStringLiteral("priority"), {{QStringLiteral("id1 p1"), 1, 1},
                                       {QStringLiteral("id2 p2"), 1, 2},
                                       {QStringLiteral("id3 p2"), 1, 2},
                                       {QStringLiteral("id4 p4"), 1, 4},
                                       {QStringLiteral("id5 none"), 1, 0}});
    // Priority decides first, with 0 after the other priorities, and the id breaks ties. So id 6
    // with priority 2 passes id1, id2 and id3 and lands at 3, id 0 with priority 2 stops before
    // id2 at 1, and id 9 with priority 0 passes even id5 and lands at 5.
    const TInsertCase cases[] = {
        {9, 1, 1},
        {0, 1, 0},
        {6, 2, 3},
        {0, 2, 1},
        {9, 3, 3},
        {9, 0, 5},
        // Sorting equal to an entry (the same id): before that entry.
        {2, 2, 1},
    };
    const QStringList before = Texts(List1());
    for (const TInsertCase& c : cases) {
        TItem task;
        task.Id = c.Id;
        task.Priority = c.Priority;
        task.Status = 1;
        task.Text = QStringLiteral("new");
        const int index = Panel->InsertSorted(List1(), &task);
        EXPECT_EQ(index, c.Index) << c.Id << " " << c.Priority;
        ASSERT_EQ(List1()->Count(), before.size() + 1);
        EXPECT_EQ(List1()->Item(index), &task);
        EXPECT_EQ(Texts(List1()).at(index), QStringLiteral("new"));
        // The list holds the address of this loop's local task, so the entry has to go before the
        // task does. The next case then starts from the same five entries.
        List1()->Delete(index);
    }
    EXPECT_EQ(Texts(List1()), before);
}

TEST_F(PanelTest, RefreshListsSortsBothListsAndLeavesNoSelection)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A p3"), 1, 3},
                                   {QStringLiteral("B p1"), 1, 1},
                                   {QStringLiteral("C p0 done"), 2, 0},
                                   {QStringLiteral("D p2 done"), 2, 2}});
    // Both lists get a selection first, so that the -1 expected below has to come from
    // RefreshLists.
    List1()->SetItemIndex(1);
    List2()->SetItemIndex(0);
    Params.SortBy = QStringLiteral("priority");
    Panel->RefreshLists();
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("B p1"), QStringLiteral("A p3")}));
    EXPECT_EQ(Texts(List2()),
              (QStringList{QStringLiteral("D p2 done"), QStringLiteral("C p0 done")}));
    EXPECT_EQ(List1()->ItemIndex(), -1);
    EXPECT_EQ(List2()->ItemIndex(), -1);
}

class HintTest : public PanelTest
{
protected:
    static QString Hover(TListBox* list, const QPoint& point)
    {
        QTest::mouseMove(list->viewport(), point);
        return list->viewport()->toolTip();
    }
};

TEST_F(HintTest, TheHintShowsTheDueDateAndTheTrimmedNote)
{
    const QDate due(2024, 6, 1);
    Start(QStringLiteral("date"),
          {{QStringLiteral("Note only"),
            1,
            0,
            {},
            0,
            QStringLiteral("  \r\n Buy the blue one \r\n\t")},
           {QStringLiteral("Due only"), 1, 0, due},
           {QStringLiteral("Both"), 1, 0, due, 0, QStringLiteral(" first line\r\nsecond line  ")},
           {QStringLiteral("Neither")}});
    Panel->ToggleShown();
    QApplication::processEvents();
    const QString dueLine =
        QStringLiteral("Due: ") + QLocale::system().toString(due, QLocale::LongFormat);
    // Indexed by row. Blanks and line breaks go from both ends of the note, while the break
    // between its two lines stays.
    const QString hints[] = {
        QStringLiteral("Buy the blue one"),
        dueLine,
        dueLine + QStringLiteral("\r\nfirst line\r\nsecond line"),
        QString(),
    };
    // Down the list and back up, so that every entry is entered afresh.
    for (const int index : {0, 1, 2, 3, 2, 1, 0})
        EXPECT_EQ(Hover(List1(), RowPoint(List1(), index)), hints[index]) << index;
    // The point lies three rows below the last entry, and the planted text shows that moving there
    // clears a hint.
    List1()->viewport()->setToolTip(QStringLiteral("earlier"));
    EXPECT_EQ(Hover(List1(), RowPoint(List1(), 3) + QPoint(0, List1()->ItemHeight() * 3)),
              QString());
}

// A row too narrow for its text: the hint leads with the whole text, then
// the date and the note, wrapped to a readable width.
TEST_F(HintTest, ACutTextLeadsTheHintWhole)
{
    // The words up to "word44 " make 299 characters and word45 brings 306, so the cut to 300
    // leaves a final "w" and the text does not end in a blank.
    QString longText;
    for (int word = 1; longText.size() < 300; ++word)
        longText += QStringLiteral("word%1 ").arg(word);
    longText = longText.left(300);
    const QDate due(2024, 6, 1);
    Start(QStringLiteral("date"),
          {{longText, 1, 0, due, 0, QStringLiteral(" a <b>note</b>\r\nsecond line ")},
           {longText},
           {QStringLiteral("Short"), 1, 0, due}});
    Panel->ToggleShown();
    QApplication::processEvents();
    const QString dueLine =
        QStringLiteral("Due: ") + QLocale::system().toString(due, QLocale::LongFormat);
    // The text expected once the HTML is read back. The bold tags in the note have to come out as
    // characters, so the hint must have escaped them, and CR LF has become a single line feed.
    const QString expected[] = {
        longText + u'\n' + dueLine + QStringLiteral("\na <b>note</b>\nsecond line"),
        longText,
    };
    QString hints[2];
    for (const int index : {0, 1}) {
        hints[index] = Hover(List1(), RowPoint(List1(), index));
        ASSERT_TRUE(Qt::mightBeRichText(hints[index])) << hints[index].toStdString();
        EXPECT_EQ(QTextDocumentFragment::fromHtml(hints[index]).toPlainText(), expected[index]);
    }
    // A row that shows its whole text keeps the plain hint.
    EXPECT_EQ(Hover(List1(), RowPoint(List1(), 2)), dueLine);

    // Shown, the hint wraps within the screen instead of running off it.
    QToolTip::showText(List1()->viewport()->mapToGlobal(RowPoint(List1(), 0)), hints[0],
                       List1()->viewport());
    // Qt's tooltip window is a private class derived from QLabel, so it is found by its class
    // name.
    QLabel* tip = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = qobject_cast<QLabel*>(widget);
    }
    ASSERT_NE(tip, nullptr);
    EXPECT_LE(tip->width(), List1()->screen()->availableGeometry().width());
    // Four lines are the least that the long text, the date and the two lines of the note can
    // take.
    EXPECT_GE(tip->height(), 4 * tip->fontMetrics().height());
    QToolTip::hideText();
}

TEST_F(HintTest, MovingWithinOneEntryKeepsTheHintAnotherEntryOrListRebuildsIt)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A"), 1, 0, {}, 0, QStringLiteral("note A")},
                                   {QStringLiteral("B"), 1, 0, {}, 0, QStringLiteral("note B")},
                                   {QStringLiteral("C"), 2, 0, {}, 0, QStringLiteral("note C")}});
    Panel->ToggleShown();
    QApplication::processEvents();
    TListBox* list = List1();
    const QPoint first = RowPoint(list, 0);
    EXPECT_EQ(Hover(list, first), QStringLiteral("note A"));

    // A rebuilt hint would overwrite this text, so reading it back shows that a move inside entry
    // 0 built nothing.
    list->viewport()->setToolTip(QStringLiteral("kept"));
    EXPECT_EQ(Hover(list, first + QPoint(30, 2)), QStringLiteral("kept"));
    EXPECT_EQ(Hover(list, RowPoint(list, 1)), QStringLiteral("note B"));

    // Entry 0 of the other list, then entry 0 of this one again.
    list->viewport()->setToolTip(QStringLiteral("kept"));
    EXPECT_EQ(Hover(list, first), QStringLiteral("note A"));
    // Both lists have an entry 0, so the index alone cannot tell whether the pointer is still on
    // the same entry. The hint has to be built again after each change of list.
    Pages()->setCurrentWidget(Sheet("TabSheet2"));
    QApplication::processEvents();
    EXPECT_EQ(Hover(List2(), RowPoint(List2(), 0) + QPoint(10, 1)), QStringLiteral("note C"));
    Pages()->setCurrentWidget(Sheet("TabSheet1"));
    QApplication::processEvents();
    list->viewport()->setToolTip(QStringLiteral("kept"));
    EXPECT_EQ(Hover(list, first), QStringLiteral("note A"));
}

} // namespace
