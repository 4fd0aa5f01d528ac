/*
 * Checks the comparison behind the sort orders of the task list on small hand-written lists.
 * SortedIds turns compact TTask rows into real items, sorts them with CompareTasks and hands back
 * only their Ids, so an expected order is simply a list of Ids. The remaining tests call
 * CompareTasks pair by pair, or check the sort keys and the position that NextPos gives a new
 * task.
 */
#include "store/SortOrders.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr qint32 IntMin = std::numeric_limits<qint32>::min();
constexpr qint32 IntMax = std::numeric_limits<qint32>::max();

// The rows below fill these fields in order and leave the rest at 0: {1, 0, 0, 3} is the task with
// Id 1 and Pos 3.
struct TTask
{
    qint64 Id;
    qint32 Priority = 0;
    TDateTime DueDate = 0;
    qint32 Pos = 0;
    TDateTime DateCreation = 0;
};

TItemList ListOf(const std::vector<TTask>& tasks)
{
    TItemList items;
    for (const TTask& task : tasks) {
        auto item = std::make_unique<TItem>();
        item->Id = task.Id;
        item->Priority = task.Priority;
        item->DueDate = task.DueDate;
        item->Pos = task.Pos;
        item->DateCreation = task.DateCreation;
        // Runs against DateCreation, so that neither date can pass for the "date" order. In that
        // case, ascending creation would give 2, 3, 1 and ascending modification 1, 3, 2, while 1,
        // 2, 3 is expected: the order goes by Id.
        item->DateModification = -task.DateCreation;
        items.Add(std::move(item));
    }
    return items;
}

std::vector<qint64> SortedIds(const char* sortBy, const std::vector<TTask>& tasks)
{
    TItemList items = ListOf(tasks);
    const QString order = QString::fromUtf8(sortBy);
    items.Sort([&order](const TItem& a, const TItem& b) { return CompareTasks(order, a, b); });
    std::vector<qint64> ids;
    for (const TItem* item : items)
        ids.push_back(item->Id);
    return ids;
}

using TIds = std::vector<qint64>;

TEST(SortOrders, EachOrderWithItsTies)
{
    const TDateTime march1 = 45352;
    // Priority 0 and due date 0 mean none and go last; ties are settled by the smaller Id. An
    // unknown or empty name falls back to the order by Id.
    const struct
    {
        const char* SortBy;
        std::vector<TTask> Tasks;
        TIds Expected;
    } cases[] = {
        {"priority", {{1, 0}, {2, 4}, {3, 1}, {4, 1}}, {3, 4, 2, 1}},
        {"due",
         {{5, 0, 0}, {2, 0, 0}, {7, 0, march1 + 3}, {4, 0, march1}, {3, 0, march1 + 3}},
         {4, 3, 7, 2, 5}},
        {"date", {{3, 0, 0, 0, 45000}, {1, 0, 0, 0, 46000}, {2, 0, 0, 0, 44000}}, {1, 2, 3}},
        {"manual", {{1, 0, 0, 3}, {2, 0, 0, 1}, {3, 0, 0, 2}, {4, 0, 0, 1}}, {2, 4, 3, 1}},
        // Only the exact value "manual" is the manual order.
        {"Manual", {{2, 0, 0, 1}, {1, 0, 0, 2}}, {1, 2}},
        {"", {{2, 1}, {1, 4}}, {1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedIds(c.SortBy, c.Tasks), c.Expected) << c.SortBy;
}

TEST(SortOrders, ExtremeValuesKeepAConsistentOrder)
{
    // Subtracting positions would overflow here, as IntMax - IntMin does not fit into 32 bits, and
    // could put tasks on the wrong side.
    EXPECT_EQ(SortedIds("manual", {{1, 0, 0, IntMax},
                                   {2, 0, 0, IntMin},
                                   {3, 0, 0, 0},
                                   {4, 0, 0, -1},
                                   {5, 0, 0, IntMax},
                                   {6, 0, 0, IntMin + 1}}),
              (TIds{2, 6, 4, 3, 1, 5}));
    const qint64 big = std::numeric_limits<qint64>::max();
    // 0x80000000 is one more than IntMax; an Id difference narrowed to 32 bits would lose its
    // sign.
    EXPECT_EQ(SortedIds("date", {{big, 0}, {-big, 0}, {0x80000000LL, 0}, {1, 0}}),
              (TIds{-big, 1, 0x80000000LL, big}));
    // Antisymmetric for every pair, whatever the distance.
    TItemList items =
        ListOf({{1, 0, 0, IntMax}, {2, 0, 0, IntMin}, {big, 0, 0, 0}, {-big, 0, 0, 0}});
    for (const char* order : {"manual", "date", "priority", "due"})
        for (const TItem* a : items)
            for (const TItem* b : items) {
                const int ab = CompareTasks(QString::fromUtf8(order), *a, *b);
                const int ba = CompareTasks(QString::fromUtf8(order), *b, *a);
                EXPECT_EQ(ab<0, ba> 0) << order << ' ' << a->Id << ' ' << b->Id;
                // Only an item compared with itself gives 0. The Id settles each tie, so the
                // sorted result does not depend on the order of the input.
                EXPECT_EQ(ab == 0, a == b) << order << ' ' << a->Id << ' ' << b->Id;
            }
}

TEST(SortOrders, KeysAndManualTest)
{
    // The real priorities keep their number, and 0 is moved behind 4.
    EXPECT_EQ(PriorityKey(0), 5);
    EXPECT_EQ(PriorityKey(3), 3);
    TItem item;
    item.DueDate = -2;
    // A negative due date gets a key far above that of a real date such as 45352, which sorts it
    // last.
    EXPECT_EQ(DueKey(item), 2958465.99999999);
    item.DueDate = 45352;
    EXPECT_EQ(DueKey(item), 45352);
    EXPECT_TRUE(IsManualSort("manual"));
    EXPECT_FALSE(IsManualSort("Manual"));
    EXPECT_FALSE(IsManualSort("date"));
}

TEST(SortOrders, NextPosIsOneMoreThanTheGreatestOfAllTasks)
{
    // The search for the greatest position starts at 0, so an empty list or one with only negative
    // positions gives 1. Gaps are not filled: 1, 2, 4, 5 leads to 6, not 3.
    const struct
    {
        std::vector<qint32> Positions;
        qint32 Next;
    } cases[] = {
        {{}, 1},
        {{0, -4, IntMin}, 1},
        {{3, 41, 7}, 42},
        {{1, 2, 4, 5}, 6},
        // The greatest position is already taken: the new task shares it and
        // comes after it by its Id.
        {{IntMax, 5}, IntMax},
    };
    for (const auto& c : cases) {
        std::vector<TTask> tasks;
        for (qint32 pos : c.Positions)
            tasks.push_back({qint64(tasks.size() + 1), 0, 0, pos});
        EXPECT_EQ(NextPos(ListOf(tasks)), c.Next) << testing::PrintToString(c.Positions);
    }
}

} // namespace
