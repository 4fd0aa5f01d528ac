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

    // The role whose data is the entry's task, so that views and delegates
    // reach it through any proxy; the display role gives the entry's text.
    static constexpr int TaskRole = Qt::UserRole;
    static TItem* ItemOf(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int Count() const { return int(FEntries.size()); }
    TItem* Item(int index) const { return FEntries[index].Item; }
    QString Text(int index) const { return FEntries[index].Text; }

    // The entry's text and its task's note folded for searching (joined by a
    // line break, so that no word runs from one into the other), made on
    // first use and kept with the entry: a changed task comes back as a new
    // entry. ForgetFolds lets them go.
    const QString& Folded(int index) const;
    void ForgetFolds();

    void Insert(int index, TItem* item);
    void Append(const std::vector<TItem*>& items);
    void Delete(int index);
    void Move(int from, int to);
    void Clear();

private:
    QList<TTaskEntry> FEntries;
    // Empty, or one fold per entry (empty until made); kept apart from the
    // entries so that lists never searched move no more bytes.
    mutable QList<QString> FFolded;
};
