#pragma once

#include <QAbstractListModel>
#include <vector>

class TItem;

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
    TItem* Item(int index) const { return FEntries[size_t(index)].Item; }
    QString Text(int index) const { return FEntries[size_t(index)].Text; }

    void Insert(int index, TItem* item);
    void Append(const std::vector<TItem*>& items);
    void Delete(int index);
    void Move(int from, int to);
    void Clear();

private:
    struct TEntry
    {
        QString Text;
        TItem* Item;
    };
    std::vector<TEntry> FEntries;
};
