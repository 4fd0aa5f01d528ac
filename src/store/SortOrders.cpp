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

int CompareTasks(const QString& sortBy, const TItem& a, const TItem& b)
{
    int result = 0;
    if (sortBy == QLatin1String("priority"))
        result = Compare(PriorityKey(a.Priority), PriorityKey(b.Priority));
    else if (sortBy == QLatin1String("manual"))
        result = Compare(a.Pos, b.Pos);
    else if (sortBy == QLatin1String("due"))
        result = Compare(DueKey(a), DueKey(b));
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
    return sortBy == QLatin1String("manual");
}

qint32 NextPos(const TItemList& items)
{
    qint64 next = 1;
    for (const TItem* item : items)
        if (item->Pos >= next)
            next = qint64(item->Pos) + 1;
    return qint32(std::min<qint64>(next, std::numeric_limits<qint32>::max()));
}
