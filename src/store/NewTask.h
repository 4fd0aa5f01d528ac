#pragma once

#include "store/ItemList.h"

#include <QString>

class TItemRepository;

// What a new task may carry beside its text: a priority (0 = not set, 1 to 4)
// and a due day (0 = none).
struct TNewTaskFields
{
    qint32 Priority = 0;
    TDateTime DueDate = 0;
};

// The task that the entry line creates: to do, after every other task in the
// manual order, written through first and only then owned by the list. A
// database error propagates and leaves the list as it was. Returns the task.
TItem* AddNewTask(TItemRepository& repository, TItemList& tasks, const QString& text,
                  const TNewTaskFields& fields = {});
