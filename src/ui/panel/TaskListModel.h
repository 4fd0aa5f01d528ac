#pragma once

#include <QAbstractListModel>
#include <QList>
#include <vector>

class TItem;

// One entry: the task's text as it was when the entry was added, and the task.
struct TTaskEntry
{
    QString Text;
    TItem* Item;
};
// Entries move as plain bytes, so inserting into a long list is one block move.
Q_DECLARE_TYPEINFO(TTaskEntry, Q_RELOCATABLE_TYPE);

// The entries of one task list: each is the task's text as it was when the
// entry was added and the task itself, in insertion order.
class TTaskListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const { return int(FEntries.size()); }
    TItem* Item(int index) const { return FEntries[index].Item; }
    QString Text(int index) const { return FEntries[index].Text; }

    void Insert(int index, TItem* item);
    void Append(const std::vector<TItem*>& items);
    void Delete(int index);
    void Move(int from, int to);
    void Clear();

private:
    QList<TTaskEntry> FEntries;
};
