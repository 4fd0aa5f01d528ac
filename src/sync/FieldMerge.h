#pragma once

#include "store/Item.h"

#include <QString>
#include <optional>
#include <vector>

// The values of a task that sync merges one by one. Position is Pos, in
// whatever units the caller gives all three copies.
enum class TTaskField
{
    Text,
    Note,
    Status,
    DueDate,
    Priority,
    Position
};

// A value that lost a merge: changed on both sides, the other side's change
// being later.
struct TLostValue
{
    TTaskField Field;
    // The value as the journal names it.
    QString Value;
    // Whether the local change lost (else the server's did).
    bool LocalLost = false;
};

struct TMergeResult
{
    // The merged task; empty when the task stays deleted.
    std::optional<TItem> Task;
    std::vector<TLostValue> Lost;
    // A deletion on one side gave way to a change on the other.
    bool DeletionUndone = false;
};

// Merges the local and the server's copy of a task (none: deleted there)
// against base, the copy last synced (none: never synced, so that every
// value in which they differ counts as changed on both sides). A value
// changed on one side takes that side; changed on both, the later change by
// DateModification (a tie goes to the server's copy, which other devices
// see already), and the other is reported lost. A task deleted on one side
// and changed on the other is kept with the change; deleted on one side and
// unchanged on the other, it stays deleted. The merged task keeps the local
// Id, IdSource and DateCreation (the server's when there is no local copy)
// and the later DateModification.
TMergeResult MergeTask(const std::optional<TItem>& base, const std::optional<TItem>& local,
                       const std::optional<TItem>& remote);

// The name of a field in the journal: "text", "note", "status", "due date",
// "priority", "position".
QString FieldName(TTaskField field);
