#include "PanelFixture.h"
#include "config/Settings.h"

#include <QTest>

namespace {

std::vector<int> Positions(const TListBox* list)
{
    std::vector<int> positions;
    for (int i = 0; i < list->Count(); ++i)
        positions.push_back(list->Item(i)->Pos);
    return positions;
}

const std::vector<TRow> SpreadRows = {{QStringLiteral("P0"), 1, 0, {}, 3},
                                      {QStringLiteral("P1"), 1, 0, {}, 7},
                                      {QStringLiteral("P2"), 1, 0, {}, 8},
                                      {QStringLiteral("P3"), 1, 0, {}, 12}};

TEST_F(PanelTest, MoveTaskHandsThePositionsOfTheRangeOnInListOrder)
{
    Start(QStringLiteral("manual"), SpreadRows);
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

    Panel->MoveTask(List1(), 0, 2);
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("P3"), QStringLiteral("P1"),
                                           QStringLiteral("P0"), QStringLiteral("P2")}));
    EXPECT_EQ(Positions(List1()), (std::vector{3, 7, 8, 12}));
}

TEST_F(PanelTest, MoveTaskRefusesOtherOrdersAndIndexesOutsideTheList)
{
    Start(QStringLiteral("manual"), SpreadRows);
    const std::pair<int, int> refused[] = {{1, 1}, {-1, 2}, {0, 4}, {4, 0}, {2, -1}};
    for (const auto& [from, to] : refused)
        Panel->MoveTask(List1(), from, to);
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
        return RowCentre(List1()->Count() - 1) + QPoint(0, 3 * List1()->ItemHeight());
    }

    void Drag(const QPoint& from, const QPoint& to)
    {
        QWidget* viewport = List1()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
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
        QApplication::processEvents();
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
    EXPECT_EQ(Stored(), (std::vector<TStoredRow>{{1, QStringLiteral("A"), 1, 4},
                                                 {2, QStringLiteral("B"), 1, 1},
                                                 {3, QStringLiteral("C"), 1, 2},
                                                 {4, QStringLiteral("D"), 1, 3}}));

    // Onto another entry: the task takes that entry's place.
    Drag(RowCentre(3), RowCentre(1));
    EXPECT_EQ(Texts(List1()), (QStringList{QStringLiteral("B"), QStringLiteral("A"),
                                           QStringLiteral("C"), QStringLiteral("D")}));
}

TEST_F(DragTest, ShortMovesAndDropsOnTheTaskItselfMoveNothing)
{
    StartWithFourTasks("manual");
    Drag(RowCentre(1), RowCentre(1) + QPoint(2, 2));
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
    EXPECT_TRUE(Boxes.Take().empty());
}

} // namespace
