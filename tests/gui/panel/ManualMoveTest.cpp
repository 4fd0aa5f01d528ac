/*
 * Checks moving tasks by hand, first through MoveTask and then through mouse events sent to the
 * list. A move leaves the set of position numbers as it was and hands them out again in the new
 * list order, within the range between the two indexes. The tests therefore compare the list, the
 * positions of its items, the stored rows and the log of position writes. DragTest needs its page
 * laid out before it can work out points from rows, which StartWithFourTasks sees to.
 */
#include "PanelFixture.h"
#include "config/Settings.h"

#include <QTest>

namespace {

// Reads the positions held by the list's items, so that they can be checked apart from the stored
// ones.
std::vector<int> Positions(const TListBox* list)
{
    std::vector<int> positions;
    for (int i = 0; i < list->Count(); ++i)
        positions.push_back(list->Item(i)->Pos);
    return positions;
}

// The positions have gaps and do not start at 1, so a move that renumbered the tasks 1 to 4 would
// be noticed.
const std::vector<TRow> SpreadRows = {{QStringLiteral("P0"), 1, 0, {}, 3},
                                      {QStringLiteral("P1"), 1, 0, {}, 7},
                                      {QStringLiteral("P2"), 1, 0, {}, 8},
                                      {QStringLiteral("P3"), 1, 0, {}, 12}};

TEST_F(PanelTest, MoveTaskHandsThePositionsOfTheRangeOnInListOrder)
{
    Start(QStringLiteral("manual"), SpreadRows);
    // Moving index 3 to 1 touches the slots with 7, 8 and 12: P3 takes 7, P1 takes 8 and P2 takes
    // 12. P0 lies outside the range and keeps 3.
    Panel->MoveTask(List1(), 3, 1);

    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("P0"), QStringLiteral("P3"),
                                           QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(Positions(List1()), (std::vector{3, 7, 8, 12}));
    EXPECT_EQ(List1()->ItemIndex(), 1);
    EXPECT_EQ(Stored(), (std::vector<TStoredRow>{{1, QStringLiteral("P0"), 1, 3},
                                                 {2, QStringLiteral("P1"), 1, 8},
                                                 {3, QStringLiteral("P2"), 1, 12},
                                                 {4, QStringLiteral("P3"), 1, 7}}));
    // Only the three tasks of the range were written.
    EXPECT_EQ(PositionWrites(), (std::vector<qint64>{4, 2, 3}));

    // The target is the index the task has afterwards: P0 leaves slot 0, P3 and P1 move up, and P0
    // ends at index 2.
    Panel->MoveTask(List1(), 0, 2);
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("P3"), QStringLiteral("P1"),
                                           QStringLiteral("P0"), QStringLiteral("P2")}));
    EXPECT_EQ(Positions(List1()), (std::vector{3, 7, 8, 12}));
}

TEST_F(PanelTest, MoveTaskRefusesOtherOrdersAndIndexesOutsideTheList)
{
    Start(QStringLiteral("manual"), SpreadRows);
    // The valid indexes are 0 to 3, so 4 is just past the end. Both ends are tried as source and
    // as target, and {1, 1} is a move to the same place.
    const std::pair<int, int> refused[] = {{1, 1}, {-1, 2}, {0, 4}, {4, 0}, {2, -1}};
    for (const auto& [from, to] : refused)
        Panel->MoveTask(List1(), from, to);
    // Moving 3 to 1 is valid in manual order, so here the order alone is the reason for the
    // refusal. It is changed after loading, so the panel must look at it when the move is asked
    // for.
    Params.SortBy = QStringLiteral("date");
    Panel->MoveTask(List1(), 3, 1);

    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("P0"), QStringLiteral("P1"),
                                           QStringLiteral("P2"), QStringLiteral("P3")}));
    EXPECT_EQ(Positions(List1()), (std::vector{3, 7, 8, 12}));
    EXPECT_TRUE(PositionWrites().empty());
    EXPECT_TRUE(Boxes.Take().empty());
}

class DragTest : public PanelTest
{
protected:
    QPoint RowCentre(int index) const { return RowPoint(List1(), index); }
    // Below the last entry, still inside the list.
    QPoint BelowLast() const
    {
        // Three row heights below the centre of the last row is two and a half below its bottom
        // edge.
        return RowCentre(List1()->Count() - 1) + QPoint(0, 3 * List1()->ItemHeight());
    }

    void Drag(const QPoint& from, const QPoint& to)
    {
        // An item view gets its mouse events on the viewport, and the row points are in the
        // viewport's coordinates.
        QWidget* viewport = List1()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // The move goes in two steps, so that the halfway one can start the drag and the last one
        // arrives with it under way.
        QTest::mouseMove(viewport, from + (to - from) / 2);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }

    void StartWithFourTasks(const char* sortBy)
    {
        Start(QString::fromLatin1(sortBy), {{QStringLiteral("A")},
                                            {QStringLiteral("B")},
                                            {QStringLiteral("C")},
                                            {QStringLiteral("D")}});
        Pages()->setCurrentWidget(Sheet("TabSheet1"));
        // Pending layout events are handled first; row rectangles read before that could be out of
        // date.
        QApplication::processEvents();
        // In a list too short for the point, the drop would fall outside and the drag tests would
        // prove nothing.
        ASSERT_LT(BelowLast().y(), List1()->viewport()->height());
    }
};

TEST_F(DragTest, DroppingBelowTheLastEntryMovesTheTaskToTheEnd)
{
    StartWithFourTasks("manual");
    Drag(RowCentre(0), BelowLast());
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("B"), QStringLiteral("C"),
                                           QStringLiteral("D"), QStringLiteral("A")}));
    EXPECT_EQ(List1()->ItemIndex(), 3);
    // The numbers stay with the slots: B, C and D go down by one to 1, 2 and 3, and A gets 4.
    EXPECT_EQ(Stored(), (std::vector<TStoredRow>{{1, QStringLiteral("A"), 1, 4},
                                                 {2, QStringLiteral("B"), 1, 1},
                                                 {3, QStringLiteral("C"), 1, 2},
                                                 {4, QStringLiteral("D"), 1, 3}}));

    // Onto another entry: the task takes that entry's place.
    Drag(RowCentre(3), RowCentre(1));
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("B"), QStringLiteral("A"),
                                           QStringLiteral("C"), QStringLiteral("D")}));
}

TEST_F(DragTest, ADraggedTaskShowsTheMoveCursorAndALineWhereItWillLand)
{
    StartWithFourTasks("manual");
    QWidget* viewport = List1()->viewport();
    const QRgb line = List1()->palette().color(QPalette::Text).rgb();
    // Looks at one pixel in the middle of the painted list, so the line must really be drawn and
    // not just reported by DropLineY().
    const auto lineAt = [&](int y) {
        return viewport->grab().toImage().pixel(viewport->width() / 2, y) == line;
    };
    const QRect row3 = List1()->visualRect(List1()->model()->index(3, 0));
    const QRect row1 = List1()->visualRect(List1()->model()->index(1, 0));
    // Makes sure the pixel does not have the line's colour beforehand, or the later check would
    // mean nothing.
    ASSERT_FALSE(lineAt(row3.bottom()));

    // Down below the last entry: the line under the last entry.
    QTest::mousePress(viewport, Qt::LeftButton, {}, RowCentre(0));
    QTest::mouseMove(viewport, RowCentre(1));
    QTest::mouseMove(viewport, BelowLast());
    EXPECT_EQ(viewport->cursor().shape(), Qt::DragMoveCursor);
    EXPECT_EQ(List1()->DropLineY(), row3.bottom());
    EXPECT_TRUE(lineAt(row3.bottom()));
    // Back onto the task itself: no line.
    QTest::mouseMove(viewport, RowCentre(0));
    EXPECT_EQ(List1()->DropLineY(), -1);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowCentre(0));
    // Qt sets this attribute with setCursor and clears it with unsetCursor, so the list must have
    // given up its own cursor, not merely chosen another shape.
    EXPECT_FALSE(viewport->testAttribute(Qt::WA_SetCursor));

    // Up onto the second entry: the line above it; gone after the drop.
    QTest::mousePress(viewport, Qt::LeftButton, {}, RowCentre(3));
    QTest::mouseMove(viewport, RowCentre(2));
    QTest::mouseMove(viewport, RowCentre(1));
    // Going up, the task lands before the entry under the mouse, so the line is at that entry's
    // top; going down it was at the bottom.
    EXPECT_EQ(List1()->DropLineY(), row1.top());
    EXPECT_TRUE(lineAt(row1.top()));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowCentre(1));
    EXPECT_EQ(List1()->DropLineY(), -1);
    EXPECT_FALSE(lineAt(row1.top()));
    EXPECT_FALSE(viewport->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("A"), QStringLiteral("D"),
                                           QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(DragTest, ShortMovesAndDropsOnTheTaskItselfMoveNothing)
{
    StartWithFourTasks("manual");
    // Two pixels each way stays under Qt's default start distance of 10, so no drag begins.
    Drag(RowCentre(1), RowCentre(1) + QPoint(2, 2));
    // Twenty pixels sideways is far enough to start a drag but ends on the same row, so the drop
    // changes nothing.
    Drag(RowCentre(1), RowCentre(1) + QPoint(20, 0));
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                           QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_TRUE(PositionWrites().empty());
}

TEST_F(DragTest, InAnotherOrderNothingIsDragged)
{
    StartWithFourTasks("date");
    Drag(RowCentre(0), BelowLast());
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                           QStringLiteral("C"), QStringLiteral("D")}));
    EXPECT_TRUE(PositionWrites().empty());
    // The refused drag must also raise no message box.
    EXPECT_TRUE(Boxes.Take().empty());
}

} // namespace
