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
// pointers into it.
class TItemList final
{
    using TStorage = std::vector<std::unique_ptr<TItem>>;

public:
    // Range-for visits the tasks from index 0 upwards and yields TItem*.
    class TIterator final
    {
    public:
        explicit TIterator(TStorage::const_iterator at) : FAt(at) {}
        TItem* operator*() const { return FAt->get(); }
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
    int Count() const { return int(FItems.size()); }
    // Throws EListIndexError outside 0 .. Count - 1.
    TItem* Items(int index) const;
    // The index of this very object, or -1.
    int IndexOf(const TItem* item) const;
    // Removes and frees the task at index; later tasks move down by one.
    void Delete(int index);
    // Frees every task.
    void Clear() { FItems.clear(); }
    // Reorders in place by a three-way comparison (negative: first comes
    // first). Not stable.
    template <typename Compare> void Sort(Compare compare)
    {
        std::sort(FItems.begin(), FItems.end(),
                  [&compare](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
    }

    TIterator begin() const { return TIterator(FItems.cbegin()); }
    TIterator end() const { return TIterator(FItems.cend()); }

private:
    void CheckIndex(int index) const;

    TStorage FItems;
};
