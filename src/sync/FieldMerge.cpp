/*
 * Merges two diverged copies of a task value by value, with the last synced copy as the reference
 * that tells which side changed. MergeTask first settles the case where a side is missing, then
 * walks AllFields: SameValue detects the changes, CopyValue brings over the server's values that
 * win, and ValueText words the ones that lose. Nothing is stored between calls, so the result
 * depends on the three copies alone.
 */
#include "sync/FieldMerge.h"

#include <QDate>
#include <algorithm>

namespace {

// The merge loop and Unchanged both run over this list, so a field left out of it would keep the
// local value and its changes would go unnoticed. Its order is also the order of the entries in
// Lost.
constexpr TTaskField AllFields[] = {TTaskField::Text,     TTaskField::Note,
                                    TTaskField::Status,   TTaskField::DueDate,
                                    TTaskField::Priority, TTaskField::Position};

bool SameValue(TTaskField field, const TItem& a, const TItem& b)
{
    switch (field) {
    case TTaskField::Text:
        return a.Text == b.Text;
    case TTaskField::Note:
        return a.Note == b.Note;
    case TTaskField::Status:
        return a.Status == b.Status;
    case TTaskField::DueDate:
        // Negative dates are raised to 0 first, so -1 and 0 compare equal and switching between
        // them is no change.
        return DateOf(std::max(a.DueDate, 0.0)) == DateOf(std::max(b.DueDate, 0.0));
    case TTaskField::Priority:
        return a.Priority == b.Priority;
    case TTaskField::Position:
        return a.Pos == b.Pos;
    }
    return true;
}

void CopyValue(TTaskField field, const TItem& from, TItem& to)
{
    switch (field) {
    case TTaskField::Text:
        to.Text = from.Text;
        break;
    case TTaskField::Note:
        to.Note = from.Note;
        break;
    case TTaskField::Status:
        to.Status = from.Status;
        break;
    case TTaskField::DueDate:
        to.DueDate = from.DueDate;
        break;
    case TTaskField::Priority:
        to.Priority = from.Priority;
        break;
    case TTaskField::Position:
        to.Pos = from.Pos;
        break;
    }
}

QString ValueText(TTaskField field, const TItem& item)
{
    switch (field) {
    case TTaskField::Text:
        return item.Text;
    case TTaskField::Note:
        return item.Note;
    case TTaskField::Status:
        // SameValue compares the raw numbers, so statuses 0 and 1 differ there although both read
        // "to do" here.
        return item.Status == 2 ? QStringLiteral("done") : QStringLiteral("to do");
    case TTaskField::DueDate:
        return item.DueDate > 0 ? QDateFromDateTime(item.DueDate).toString(Qt::ISODate) : QString();
    case TTaskField::Priority:
        return QString::number(item.Priority);
    case TTaskField::Position:
        return QString::number(item.Pos);
    }
    return {};
}

// DateModification is not looked at: a copy with a newer date but equal values still counts as
// unchanged.
bool Unchanged(const TItem& base, const TItem& copy)
{
    return std::all_of(std::begin(AllFields), std::end(AllFields),
                       [&](TTaskField field) { return SameValue(field, base, copy); });
}

} // namespace

TMergeResult MergeTask(const std::optional<TItem>& base, const std::optional<TItem>& local,
                       const std::optional<TItem>& remote)
{
    TMergeResult result;
    if (!local || !remote) {
        // With both copies missing, kept is empty too and the result has no task.
        const std::optional<TItem>& kept = local ? local : remote;
        // Without a base, a copy alone is new on its side, not deleted on the other.
        if (kept && (!base || !Unchanged(*base, *kept))) {
            result.Task = kept;
            result.DeletionUndone = base.has_value();
        }
        return result;
    }
    // Starting from the local copy means that whatever AllFields does not cover stays local.
    TItem merged = *local;
    const bool localLater = local->DateModification > remote->DateModification;
    for (TTaskField field : AllFields) {
        // Both sides may have made the same change; nothing is then lost.
        if (SameValue(field, *local, *remote))
            continue;
        // With base priority 3, local 5 and server 3, only the local side changed: neither branch
        // below runs and merged keeps 5.
        const bool localChanged = !base || !SameValue(field, *base, *local);
        const bool remoteChanged = !base || !SameValue(field, *base, *remote);
        if (!localChanged) {
            CopyValue(field, *remote, merged);
        } else if (remoteChanged) {
            if (!localLater)
                CopyValue(field, *remote, merged);
            // With base priority 3, local 5 at time 10 and server 1 at time 12, merged takes 1 and
            // "5" is recorded with LocalLost true.
            result.Lost.push_back(
                {field, ValueText(field, localLater ? *remote : *local), !localLater});
        }
    }
    merged.DateModification = std::max(local->DateModification, remote->DateModification);
    result.Task = merged;
    return result;
}

QString FieldName(TTaskField field)
{
    switch (field) {
    case TTaskField::Text:
        return QStringLiteral("text");
    case TTaskField::Note:
        return QStringLiteral("note");
    case TTaskField::Status:
        return QStringLiteral("status");
    case TTaskField::DueDate:
        return QStringLiteral("due date");
    case TTaskField::Priority:
        return QStringLiteral("priority");
    case TTaskField::Position:
        return QStringLiteral("position");
    }
    return {};
}
