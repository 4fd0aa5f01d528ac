#pragma once

#include <QSortFilterProxyModel>

class TTaskListModel;
class TTaskSearch;

// The entries of a task list that a search lets through, in the list's
// order; entries added to the list while it filters are let through or not
// as they come.
class TTaskFilterModel final : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    TTaskFilterModel(TTaskListModel* source, const TTaskSearch& search, QObject* parent);

    // Filters every entry again after the search changed: one layout change
    // rather than a signal for each run of entries that comes or goes.
    void Refilter() { invalidate(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const TTaskListModel* FSource;
    const TTaskSearch& FSearch;
};
