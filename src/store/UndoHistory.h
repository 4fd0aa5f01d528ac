#pragma once

#include "store/ItemList.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class TItemRepository;

// What a change to the tasks was, so that its undo can be named.
enum class TChangeKind
{
    Add,
    Edit,
    Complete,
    Reopen,
    Delete,
    Purge,
    Move
};

// One task on both sides of a change: no Before for a task that the change
// created, no After for one that it removed.
struct TTaskChange
{
    std::optional<TItem> Before;
    std::optional<TItem> After;
};

// One change to the tasks, undone and redone as a whole.
struct TChange
{
    TChangeKind Kind;
    std::vector<TTaskChange> Tasks;
};

// The changes made to the tasks during this run, kept in memory only, and
// the way back and forth through them. Undo brings the tasks of the last
// change back to their Before side, Redo to their After side:
// - a task that comes back is inserted again as it was (id, stamps, position
//   and status);
// - a task that goes away is deleted;
// - a task that stays takes its values of that side; a change of its text,
//   note, status, priority or due date is a new change stamped now, while a
//   position alone leaves the stamp as it is.
// Each step is written through in one transaction before the task list
// follows; a failed write throws and leaves the list and the history as they
// were.
class TUndoHistory final
{
public:
    // The outcome of one step back or forth.
    struct TStep
    {
        const TChange* Change;
        // The tasks of the change that are in the list now.
        std::vector<TItem*> Present;
        // The tasks that left the list, handed over so that whoever still
        // points at them can let go before they are freed.
        std::vector<std::unique_ptr<TItem>> Removed;
    };

    // Adds a change that was just written; the changes undone before it can
    // no longer be redone.
    void Record(TChange change);
    // Forgets every change (the tasks were replaced as a whole).
    void Clear();

    bool CanUndo() const { return FDone > 0; }
    bool CanRedo() const { return FDone < FChanges.size(); }

    // Undoes the last change in effect; none when there is nothing to undo.
    std::optional<TStep> Undo(TItemRepository& repository, TItemList& tasks);
    // Redoes the last change undone; none when there is nothing to redo.
    std::optional<TStep> Redo(TItemRepository& repository, TItemList& tasks);

private:
    std::vector<TChange> FChanges;
    // The changes before this index are in effect, the others were undone.
    std::size_t FDone = 0;
};
