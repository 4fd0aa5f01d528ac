/*
 * Builds one task on the heap, lets the repository fill in its Id and stamps, then moves it into
 * the list.
 */
#include "store/NewTask.h"

#include "store/ItemRepository.h"
#include "store/SortOrders.h"

#include <memory>

TItem* AddNewTask(TItemRepository& repository, TItemList& tasks, const QString& text,
                  const TNewTaskFields& fields)
{
    auto task = std::make_unique<TItem>();
    task->Text = text;
    task->Status = 1;
    task->Priority = fields.Priority;
    task->DueDate = fields.DueDate;
    task->Pos = NextPos(tasks);
    repository.Insert(*task);
    // Taken before the move, which leaves task null.
    TItem* added = task.get();
    tasks.Add(std::move(task));
    return added;
}
