/*
 * Maps the sort setting to an order, compares two tasks by it, and finds the position that puts a
 * new task last. CompareTasks reduces each order to one ascending key and falls back to the Id, so
 * tasks with different Ids never tie and a sorted list has one possible sequence. A priority or
 * due date that is not set becomes a key that sorts last.
 */
#include "store/SortOrders.h"

#include <algorithm>
#include <limits>

namespace {

// 9999-12-31 23:59:59.999
constexpr TDateTime GreatestDateTime = 2958465.99999999;

// Three-way comparison without subtraction, so that values far apart
// (positions, 64-bit ids) cannot overflow.
template <typename T> int Compare(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

TSortOrder SortOrderOf(const QString& sortBy)
{
    if (sortBy == QLatin1String("priority"))
        return TSortOrder::Priority;
    if (sortBy == QLatin1String("manual"))
        return TSortOrder::Manual;
    if (sortBy == QLatin1String("due"))
        return TSortOrder::Due;
    return TSortOrder::Date;
}

int CompareTasks(TSortOrder order, const TItem& a, const TItem& b)
{
    int result = 0;
    switch (order) {
    case TSortOrder::Priority:
        result = Compare(PriorityKey(a.Priority), PriorityKey(b.Priority));
        break;
    case TSortOrder::Manual:
        result = Compare(a.Pos, b.Pos);
        break;
    case TSortOrder::Due:
        result = Compare(DueKey(a), DueKey(b));
        break;
    // Leaves result at 0, so the Id alone decides.
    case TSortOrder::Date:
        break;
    }
    return result != 0 ? result : Compare(a.Id, b.Id);
}

int PriorityKey(int priority)
{
    return priority == 0 ? 5 : priority;
}

TDateTime DueKey(const TItem& item)
{
    return item.DueDate > 0 ? item.DueDate : GreatestDateTime;
}

bool IsManualSort(const QString& sortBy)
{
    return SortOrderOf(sortBy) == TSortOrder::Manual;
}

qint32 NextPos(const TItemList& items)
{
    // Held in 64 bits: a Pos of 2147483647 gives 2147483648, which the return caps instead of
    // overflowing.
    qint64 next = 1;
    for (const TItem* item : items)
        if (item->Pos >= next)
            next = qint64(item->Pos) + 1;
    return qint32(std::min<qint64>(next, std::numeric_limits<qint32>::max()));
}
