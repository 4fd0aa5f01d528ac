#pragma once

#include "store/ItemList.h"

#include <QString>

class TItemRepository;

// The task that the entry line creates: to do, after every other task in the
// manual order, written through first and only then owned by the list. A
// database error propagates and leaves the list as it was. Returns the task.
TItem* AddNewTask(TItemRepository& repository, TItemList& tasks, const QString& text);
