#pragma once

#include "store/ItemList.h"

#include <QString>

// The orders of the task lists, by the value of the sort setting:
// "date" (by Id), "priority" (1 to 4, then not set), "due" (earliest first,
// none last), "manual" (by Pos); ties by Id. Any other value sorts like "date".

enum class TSortOrder
{
    Date,
    Priority,
    Due,
    Manual
};

// The order named by the sort setting; "date" for any unknown value.
TSortOrder SortOrderOf(const QString& sortBy);

// Negative when a comes first, positive when b does, 0 only for equal Ids.
int CompareTasks(TSortOrder order, const TItem& a, const TItem& b);
inline int CompareTasks(const QString& sortBy, const TItem& a, const TItem& b)
{
    return CompareTasks(SortOrderOf(sortBy), a, b);
}
// 5 for "not set" (0), so that it sorts after the four quadrants.
int PriorityKey(int priority);
// The due date, or the greatest date-time when there is none.
TDateTime DueKey(const TItem& item);
bool IsManualSort(const QString& sortBy);
// The position of a new task: one more than the greatest Pos of all tasks,
// at least 1 (and at most the greatest qint32).
qint32 NextPos(const TItemList& items);
