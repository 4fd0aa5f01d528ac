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
    int expected = 0;
    for (qint64 id : {10, 20, 30, 40})
        EXPECT_EQ(items.Add(Task(id)), expected++);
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
    for (int index : {-1, 2, 1000}) {
        EXPECT_THROW(items.Items(index), EListIndexError) << index;
        EXPECT_THROW(items.Delete(index), std::out_of_range) << index;
    }
    try {
        items.Items(2);
    } catch (const EListIndexError& error) {
        EXPECT_STREQ(error.what(), "List index (2) out of bounds (count 2)");
    }
    EXPECT_EQ(Ids(items), (std::vector<qint64>{1, 2}));
}

TEST(ItemList, SortKeepsTheSameObjects)
{
    TItemList items;
    for (qint64 id : {3, 1, 2})
        items.Add(Task(id));
    TItem* first = items.Items(0);

    items.Sort([](const TItem& a, const TItem& b) { return int(a.Id - b.Id); });

    EXPECT_EQ(Ids(items), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(items.Items(2), first);
}

} // namespace
