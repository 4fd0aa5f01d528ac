/*
 * Steps back and forth through recorded changes, with FDone as the border between those in effect
 * and those undone. Undo and Redo both hand a change to Bring, which sorts its tasks into inserts,
 * rewrites and removals, writes them to the repository and only then alters the list. FDone moves
 * last, so an exception leaves it in place.
 */
#include "store/UndoHistory.h"

#include "store/Clock.h"
#include "store/ItemRepository.h"

#include <QHash>
#include <QSet>

namespace {

// Compares only the values whose change earns a new modification stamp; position is left out.
bool SameValues(const TItem& a, const TItem& b)
{
    return a.Text == b.Text && a.Note == b.Note && a.Status == b.Status &&
           a.Priority == b.Priority && a.DueDate == b.DueDate;
}

// Brings every task of change to one side of it: the rows first, in one
// transaction, then the list.
TUndoHistory::TStep Bring(TItemRepository& repository, TItemList& tasks, const TChange& change,
                          bool toBefore)
{
    QHash<qint64, TItem*> held;
    held.reserve(tasks.Count());
    for (TItem* task : tasks)
        held.insert(task->Id, task);

    std::vector<TItem> restored;
    std::vector<TItem> rewritten;
    std::vector<qint64> removed;
    const TDateTime now = Clock::Now();
    for (const TTaskChange& task : change.Tasks) {
        const std::optional<TItem>& target = toBefore ? task.Before : task.After;
        const std::optional<TItem>& other = toBefore ? task.After : task.Before;
        if (!target) {
            // With no target side the task must have the other one, which supplies the id.
            removed.push_back(other->Id);
            continue;
        }
        TItem* current = held.value(target->Id);
        if (current == nullptr) {
            restored.push_back(*target);
            continue;
        }
        TItem row = *target;
        row.DateCreation = current->DateCreation;
        // Compared before Assign overwrites current, while the list still holds the old values.
        row.DateModification = SameValues(row, *current) ? current->DateModification : now;
        rewritten.push_back(row);
    }
    // A throw here comes before the list is touched.
    repository.Rewrite(restored, rewritten, removed);

    // Points into FChanges, so the step's Change is good only until the next Record or Clear.
    TUndoHistory::TStep step{&change, {}, {}};
    for (const TItem& row : rewritten) {
        TItem* current = held.value(row.Id);
        current->Assign(row);
        step.Present.push_back(current);
    }
    for (const TItem& row : restored) {
        auto task = std::make_unique<TItem>(row);
        // The pointer is taken before the move and stays valid, as only ownership passes to the
        // list.
        step.Present.push_back(task.get());
        tasks.Add(std::move(task));
    }
    if (!removed.empty()) {
        const QSet<qint64> gone(removed.cbegin(), removed.cend());
        step.Removed = tasks.TakeIf([&gone](const TItem& task) { return gone.contains(task.Id); });
    }
    return step;
}

} // namespace

void TUndoHistory::Record(TChange change)
{
    // With five changes and FDone at 3, the last two are dropped and the new one becomes the
    // fourth.
    FChanges.resize(FDone);
    FChanges.push_back(std::move(change));
    FDone = FChanges.size();
}

void TUndoHistory::Clear()
{
    FChanges.clear();
    FDone = 0;
}

std::optional<TUndoHistory::TStep> TUndoHistory::Undo(TItemRepository& repository, TItemList& tasks)
{
    if (!CanUndo())
        return std::nullopt;
    TStep step = Bring(repository, tasks, FChanges[FDone - 1], true);
    --FDone;
    return step;
}

std::optional<TUndoHistory::TStep> TUndoHistory::Redo(TItemRepository& repository, TItemList& tasks)
{
    if (!CanRedo())
        return std::nullopt;
    TStep step = Bring(repository, tasks, FChanges[FDone], false);
    ++FDone;
    return step;
}
