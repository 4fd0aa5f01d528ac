/*
 * Checks TItemList, which holds tasks in order and hands out pointers to them. Tasks enter either
 * through Add, which takes a unique_ptr and returns the index, or through AddNew, which creates
 * the task in the list and returns a reference. The tests compare the order of ids with a plain
 * vector, and compare pointers to show that deleting and sorting move entries without replacing
 * the objects.
 */
#include "store/ItemList.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::unique_ptr<TItem> Task(qint64 id)
{
    auto item = std::make_unique<TItem>();
    item->Id = id;
    return item;
}

std::vector<qint64> Ids(const TItemList& items)
{
    std::vector<qint64> ids;
    for (const TItem* item : items)
        ids.push_back(item->Id);
    return ids;
}

TEST(ItemList, AddAppendsAndDeleteClosesTheGap)
{
    TItemList items;
    // Add returns the index of the new task, so the results run 0, 1, 2, 3.
    int expected = 0;
    for (qint64 id : {10, 20, 30, 40})
        EXPECT_EQ(items.Add(Task(id)), expected++);
    // Taken before the deletion, to show that the pointer stays valid when the task moves from
    // index 2 to 1.
    TItem* third = items.Items(2);

    items.Delete(1);

    EXPECT_EQ(Ids(items), (std::vector<qint64>{10, 30, 40}));
    EXPECT_EQ(items.Items(1), third);
    EXPECT_EQ(items.IndexOf(third), 1);

    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(items.begin(), items.end());
}

TEST(ItemList, IndexOfLooksForTheSameObject)
{
    TItemList items;
    items.Add(Task(1));
    TItem* second = items.Items(items.Add(Task(2)));
    TItem twin;
    // A copy with equal values is still another object, so IndexOf must not find it.
    twin.Assign(*second);

    EXPECT_EQ(items.IndexOf(second), 1);
    EXPECT_EQ(items.IndexOf(&twin), -1);
    EXPECT_EQ(items.IndexOf(nullptr), -1);
}

TEST(ItemList, IndexOutsideTheListIsAReadableError)
{
    TItemList items;
    items.Add(Task(1));
    items.Add(Task(2));
    // With two tasks the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int index : {-1, 2, 1000}) {
        EXPECT_THROW(items.Items(index), EListIndexError) << index;
        EXPECT_THROW(items.Delete(index), std::out_of_range) << index;
    }
    try {
        items.Items(2);
    } catch (const EListIndexError& error) {
        EXPECT_STREQ(error.what(), "List index (2) out of bounds (count 2)");
    }
    // The refused deletions left the list as it was.
    EXPECT_EQ(Ids(items), (std::vector<qint64>{1, 2}));
}

TEST(ItemList, SortKeepsTheSameObjects)
{
    TItemList items;
    for (qint64 id : {3, 1, 2})
        items.Add(Task(id));
    TItem* first = items.Items(0);

    // The comparison returns a negative, zero or positive int. Narrowing the difference is fine
    // for these small ids.
    items.Sort([](const TItem& a, const TItem& b) { return int(a.Id - b.Id); });

    EXPECT_EQ(Ids(items), (std::vector<qint64>{1, 2, 3}));
    // The task with id 3 moved from the front to the end as the same object.
    EXPECT_EQ(items.Items(2), first);
}

// Tasks laid out in blocks (as a load adds them) and tasks added one by one
// live in the same list: order, lookup, removal and clearing treat them alike,
// across several blocks.
TEST(ItemList, TasksInBlocksAndSingleTasksMix)
{
    TItemList items;
    std::vector<qint64> expected;
    for (qint64 id = 1; id <= 300; ++id) {
        items.AddNew().Id = id;
        expected.push_back(id);
        if (id % 100 == 0) {
            const int index = items.Add(Task(1000 + id));
            EXPECT_EQ(index, items.Count() - 1);
            expected.push_back(1000 + id);
        }
    }
    ASSERT_EQ(Ids(items), expected);
    // Ids 1 to 100 fill indexes 0 to 99, so the single task 1100 sits at index 100.
    EXPECT_EQ(items.Items(100)->Id, 1100);
    EXPECT_EQ(items.IndexOf(items.Items(100)), 100);
    EXPECT_EQ(items.IndexOf(items.Items(250)), 250);
    // A new task of a block starts with the values of a new TItem.
    const TItem& fresh = items.AddNew();
    EXPECT_EQ(fresh.Id, 0);
    EXPECT_TRUE(fresh.Text.isNull());
    expected.push_back(0);

    // Going from the highest index down keeps the remaining indexes valid. This removes the single
    // tasks 1300 and 1200, and the block tasks 150 and 1.
    for (int index : {302, 201, 150, 0}) {
        items.Delete(index);
        expected.erase(expected.begin() + index);
    }
    EXPECT_EQ(Ids(items), expected);

    items.Sort([](const TItem& a, const TItem& b) { return int(b.Id - a.Id); });
    // In descending order 1100 comes first, since 1200 and 1300 were deleted above.
    EXPECT_EQ(items.Items(0)->Id, 1100);

    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    // After Clear the list can be filled again in both ways.
    items.AddNew().Id = 7;
    items.Add(Task(8));
    EXPECT_EQ(Ids(items), (std::vector<qint64>{7, 8}));
}

} // namespace
