/*
 * Owns tasks of two origins behind one vector of pointers: single allocations and elements of
 * blocks. Nothing in a task tells which it is, so InBlock decides by address, with a binary search
 * over the blocks sorted by address. Each removal depends on that answer, since only a single task
 * may be passed to delete. FSingles must match the number of single tasks, because Clear skips its
 * search when it is 0.
 */
#include "store/ItemList.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

EListIndexError::EListIndexError(int index, int count)
    : std::out_of_range("List index (" + std::to_string(index) + ") out of bounds (count " +
                        std::to_string(count) + ")")
{
}

namespace {

// Blocks grow from a few tasks to this many, so that a short list stays
// small and a long one needs few allocations.
constexpr std::size_t FirstBlockSize = 64;
constexpr std::size_t LargestBlockSize = 4096;

} // namespace

// Addresses of different blocks are ordered with std::less, which orders any
// two pointers.
bool TItemList::StartsAfter(const TItem* item, const TBlock& block)
{
    return std::less<const TItem*>()(item, block.Items.get());
}

TItemList::~TItemList()
{
    Clear();
}

// Exchanging with empty values leaves other an empty list that can be used again. The block
// pointers stay valid, as moving the vector does not move the tasks.
TItemList::TItemList(TItemList&& other) noexcept
    : FItems(std::exchange(other.FItems, {})), FBlocks(std::exchange(other.FBlocks, {})),
      FNextInBlock(std::exchange(other.FNextInBlock, nullptr)),
      FBlockEnd(std::exchange(other.FBlockEnd, nullptr)), FSingles(std::exchange(other.FSingles, 0))
{
}

TItemList& TItemList::operator=(TItemList&& other) noexcept
{
    if (this != &other) {
        // Frees this list's single tasks, which replacing the vector of plain pointers would leak.
        // The test above keeps a self-move from emptying the list.
        Clear();
        FItems = std::exchange(other.FItems, {});
        FBlocks = std::exchange(other.FBlocks, {});
        FNextInBlock = std::exchange(other.FNextInBlock, nullptr);
        FBlockEnd = std::exchange(other.FBlockEnd, nullptr);
        FSingles = std::exchange(other.FSingles, 0);
    }
    return *this;
}

int TItemList::Add(std::unique_ptr<TItem> item)
{
    // Stored before ownership is given up: if push_back throws, item still frees the task.
    FItems.push_back(item.get());
    item.release();
    ++FSingles;
    return Count() - 1;
}

TItem& TItemList::AddNew()
{
    // Both pointers are null at first and after Clear, so the next call allocates a block.
    if (FNextInBlock == FBlockEnd) {
        // back() is the block at the highest address; 64 there leads to 128, and 2048 or 4096 to
        // 4096.
        const std::size_t size =
            FBlocks.empty() ? FirstBlockSize : std::min(FBlocks.back().Size * 2, LargestBlockSize);
        TBlock block{std::make_unique<TItem[]>(size), size};
        FNextInBlock = block.Items.get();
        FBlockEnd = FNextInBlock + size;
        // The sorted place is what InBlock's search relies on. FNextInBlock and FBlockEnd follow
        // the new block wherever it lands.
        FBlocks.insert(std::upper_bound(FBlocks.begin(), FBlocks.end(), FNextInBlock, StartsAfter),
                       std::move(block));
    }
    FItems.push_back(FNextInBlock);
    return *FNextInBlock++;
}

TItem* TItemList::Items(int index) const
{
    CheckIndex(index);
    return FItems[std::size_t(index)];
}

int TItemList::IndexOf(const TItem* item) const
{
    const auto found = std::find(FItems.cbegin(), FItems.cend(), item);
    return found == FItems.cend() ? -1 : int(found - FItems.cbegin());
}

void TItemList::Delete(int index)
{
    CheckIndex(index);
    TItem* item = FItems[std::size_t(index)];
    FItems.erase(FItems.begin() + index);
    Free(item);
}

void TItemList::Clear()
{
    // After a load every task lies in a block, and the blocks go as a whole.
    if (FSingles > 0) {
        for (TItem* item : FItems) {
            if (!InBlock(item))
                delete item;
        }
    }
    FItems.clear();
    FSingles = 0;
    FBlocks.clear();
    FNextInBlock = nullptr;
    FBlockEnd = nullptr;
}

bool TItemList::InBlock(const TItem* item) const
{
    // The last block starting at or before the item.
    const auto after = std::upper_bound(FBlocks.cbegin(), FBlocks.cend(), item, StartsAfter);
    if (after == FBlocks.cbegin())
        return false;
    const TBlock& block = *(after - 1);
    // The end is exclusive: in a block of 64, elements 0 to 63 belong to it.
    return std::less<const TItem*>()(item, block.Items.get() + block.Size);
}

void TItemList::Free(TItem* item)
{
    // An element of a block cannot be deleted alone; assigning a new TItem drops its values, and
    // the slot is not handed out again.
    if (InBlock(item)) {
        *item = TItem();
    } else {
        delete item;
        --FSingles;
    }
}

void TItemList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EListIndexError(index, Count());
}
