/*
 * Lets a row through when the search is empty or matches its folded text; testing for empty first
 * means no folds are made needlessly.
 */
#include "ui/panel/TaskFilterModel.h"

#include "store/TaskSearch.h"
#include "ui/panel/TaskListModel.h"

TTaskFilterModel::TTaskFilterModel(TTaskListModel* source, const TTaskSearch& search,
                                   QObject* parent)
    : QSortFilterProxyModel(parent), FSource(source), FSearch(search)
{
    setSourceModel(source);
}

bool TTaskFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return FSearch.IsEmpty() || FSearch.Matches(FSource->Folded(sourceRow));
}
