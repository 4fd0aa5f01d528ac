/*
 * Keeps the entries and reports each change to the views between a begin and an end call. Once a
 * search has filled FFolded, it runs parallel to FEntries: insertions, removals and moves are
 * repeated in it, or folds would be read for the wrong entries.
 */
#include "ui/panel/TaskListModel.h"

#include "store/Item.h"
#include "store/TaskSearch.h"

int TTaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant TTaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count())
        return QVariant();
    if (role == TaskRole)
        return QVariant::fromValue(static_cast<void*>(Item(index.row())));
    return role == Qt::DisplayRole ? QVariant(Text(index.row())) : QVariant();
}

TItem* TTaskListModel::ItemOf(const QModelIndex& index)
{
    // An invalid index has no data and so gives a null task.
    return static_cast<TItem*>(index.data(TaskRole).value<void*>());
}

// The reference holds only until the list next changes.
const QString& TTaskListModel::Folded(int index) const
{
    if (FFolded.isEmpty())
        FFolded.resize(FEntries.size());
    QString& folded = FFolded[index];
    if (folded.isEmpty()) {
        const TTaskEntry& entry = FEntries[index];
        folded = FoldForSearch(entry.Text + QLatin1Char('\n') + entry.Item->Note);
    }
    return folded;
}

void TTaskListModel::ForgetFolds()
{
    FFolded = QList<QString>();
}

void TTaskListModel::Insert(int index, TItem* item)
{
    beginInsertRows(QModelIndex(), index, index);
    FEntries.insert(index, TTaskEntry{item->Text, item});
    // Done before endInsertRows, on which a filter asks for the new row's fold at once.
    if (!FFolded.isEmpty())
        FFolded.insert(index, QString());
    endInsertRows();
}

void TTaskListModel::Append(const std::vector<TItem*>& items)
{
    // Two items after three entries are rows 3 to 4; none would give 3 to 2, a range Qt does not
    // accept.
    if (items.empty())
        return;
    beginInsertRows(QModelIndex(), Count(), Count() + int(items.size()) - 1);
    FEntries.reserve(FEntries.size() + qsizetype(items.size()));
    for (TItem* item : items)
        FEntries.append(TTaskEntry{item->Text, item});
    if (!FFolded.isEmpty())
        FFolded.resize(FEntries.size());
    endInsertRows();
}

void TTaskListModel::Delete(int index)
{
    beginRemoveRows(QModelIndex(), index, index);
    FEntries.remove(index);
    if (!FFolded.isEmpty())
        FFolded.remove(index);
    endRemoveRows();
}

// Moving 1 to 3 tells Qt 4, and 3 to 1 tells it 1; the lists take the final place.
void TTaskListModel::Move(int from, int to)
{
    // Qt counts the destination before the move; one further down when moving down.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    FEntries.move(from, to);
    if (!FFolded.isEmpty())
        FFolded.move(from, to);
    endMoveRows();
}

void TTaskListModel::Clear()
{
    beginResetModel();
    FEntries.clear();
    FFolded.clear();
    endResetModel();
}
