#include "store/ItemList.h"

#include <algorithm>
#include <string>

EListIndexError::EListIndexError(int index, int count)
    : std::out_of_range("List index (" + std::to_string(index) + ") out of bounds (count " +
                        std::to_string(count) + ")")
{
}

int TItemList::Add(std::unique_ptr<TItem> item)
{
    FItems.push_back(std::move(item));
    return Count() - 1;
}

TItem* TItemList::Items(int index) const
{
    CheckIndex(index);
    return FItems[std::size_t(index)].get();
}

int TItemList::IndexOf(const TItem* item) const
{
    const auto found = std::find_if(FItems.cbegin(), FItems.cend(),
                                    [item](const auto& owned) { return owned.get() == item; });
    return found == FItems.cend() ? -1 : int(found - FItems.cbegin());
}

void TItemList::Delete(int index)
{
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
}

void TItemList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListIndexError(index, Count());
}
