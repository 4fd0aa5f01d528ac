#pragma once

#include "store/Item.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

// An index outside 0 .. Count - 1 of a TItemList.
class EListIndexError final : public std::out_of_range
{
public:
    EListIndexError(int index, int count);
};

// The owning list of every task, to do and done. Removing a task or
// destroying the list frees the tasks concerned; everyone else holds plain
// pointers into it. Tasks come either one by one (Add, allocated by the
// caller) or, as the repository loads them, laid out together in blocks
// (AddNew): one allocation for many tasks, and tasks read one after the other
// lie side by side in memory. A task of a block that is removed gives up its
// values at once and its place when the list is cleared.
class TItemList final
{
    using TStorage = std::vector<TItem*>;

public:
    TItemList() = default;
    ~TItemList();
    TItemList(TItemList&& other) noexcept;
    TItemList& operator=(TItemList&& other) noexcept;

    // Range-for visits the tasks from index 0 upwards and yields TItem*.
    class TIterator final
    {
    public:
        explicit TIterator(TStorage::const_iterator at) : FAt(at) {}
        TItem* operator*() const { return *FAt; }
        TIterator& operator++()
        {
            ++FAt;
            return *this;
        }
        bool operator==(const TIterator& other) const = default;

    private:
        TStorage::const_iterator FAt;
    };

    // Appends item at the end; returns its index.
    int Add(std::unique_ptr<TItem> item);
    // Appends a task with the values of a new TItem, placed in a block;
    // returns it to be filled in.
    TItem& AddNew();
    int Count() const { return int(FItems.size()); }
    // Throws EListIndexError outside 0 .. Count - 1.
    TItem* Items(int index) const;
    // The index of this very object, or -1.
    int IndexOf(const TItem* item) const;
    // Removes and frees the task at index; later tasks move down by one.
    void Delete(int index);
    // Frees every task.
    void Clear();
    // Removes the tasks that match. Those added one by one are handed over,
    // so that whoever still points at them can let go first; a task of a
    // block stays where it is, emptied, as Delete leaves it.
    template <typename Match> std::vector<std::unique_ptr<TItem>> TakeIf(Match match)
    {
        std::vector<std::unique_ptr<TItem>> taken;
        TStorage kept;
        kept.reserve(FItems.size());
        for (TItem* item : FItems) {
            if (!match(*item)) {
                kept.push_back(item);
            } else if (InBlock(item)) {
                *item = TItem();
            } else {
                taken.emplace_back(item);
                --FSingles;
            }
        }
        FItems = std::move(kept);
        return taken;
    }
    // Reorders in place by a three-way comparison (negative: first comes
    // first). Not stable.
    template <typename Compare> void Sort(Compare compare)
    {
        std::sort(FItems.begin(), FItems.end(),
                  [&compare](const TItem* a, const TItem* b) { return compare(*a, *b) < 0; });
    }

    TIterator begin() const { return TIterator(FItems.cbegin()); }
    TIterator end() const { return TIterator(FItems.cend()); }

private:
    struct TBlock
    {
        std::unique_ptr<TItem[]> Items;
        std::size_t Size;
    };

    static bool StartsAfter(const TItem* item, const TBlock& block);
    void CheckIndex(int index) const;
    bool InBlock(const TItem* item) const;
    void Free(TItem* item);

    TStorage FItems;
    // The blocks in the order of their addresses; the last one gets the new
    // tasks until it is full.
    std::vector<TBlock> FBlocks;
    TItem* FNextInBlock = nullptr;
    TItem* FBlockEnd = nullptr;
    // How many tasks of FItems were added one by one (none after a load).
    std::size_t FSingles = 0;
};
