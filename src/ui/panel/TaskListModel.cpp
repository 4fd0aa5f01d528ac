#include "ui/panel/TaskListModel.h"

#include "store/Item.h"

int TTaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count();
}

QVariant TTaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Count() || role != Qt::DisplayRole)
        return QVariant();
    return Text(index.row());
}

void TTaskListModel::Insert(int index, TItem* item)
{
    beginInsertRows(QModelIndex(), index, index);
    FEntries.insert(index, TTaskEntry{item->Text, item});
    endInsertRows();
}

void TTaskListModel::Append(const std::vector<TItem*>& items)
{
    if (items.empty())
        return;
    beginInsertRows(QModelIndex(), Count(), Count() + int(items.size()) - 1);
    FEntries.reserve(FEntries.size() + qsizetype(items.size()));
    for (TItem* item : items)
        FEntries.append(TTaskEntry{item->Text, item});
    endInsertRows();
}

void TTaskListModel::Delete(int index)
{
    beginRemoveRows(QModelIndex(), index, index);
    FEntries.remove(index);
    endRemoveRows();
}

void TTaskListModel::Move(int from, int to)
{
    // Qt counts the destination before the move; one further down when moving down.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    FEntries.move(from, to);
    endMoveRows();
}

void TTaskListModel::Clear()
{
    beginResetModel();
    FEntries.clear();
    endResetModel();
}
