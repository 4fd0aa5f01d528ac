#pragma once

#include "exchange/ExchangeFormat.h"
#include "store/ItemList.h"

#include <vector>

class TItemRepository;

// Every task in the manual order (position, then id): the order of an export.
std::vector<const TItem*> ExportOrder(const TItemList& tasks);

struct TImportPlan
{
    // The new tasks, to be inserted as they are: after every held task in the
    // manual order, in the order the file gives them.
    std::vector<TItem> Added;
    int Skipped = 0;
};

// "N added, M skipped": what an import says it did.
QString ImportCounts(int added, int skipped);

// Which tasks of a file are new. A task is held already when its UID is the
// one a held task is exported under (UidOf with syncUids), or when a held
// task (or one before it in the file) has the same text and creation stamp:
// to the day for todo.txt, which carries no time, to the second otherwise; a
// task read without a creation stamp counts as created now. A task without
// text is skipped too.
TImportPlan PlanImport(const TItemList& held, const std::vector<TExchangeTask>& read,
                       TExchangeFormat format, const QHash<qint64, QString>& syncUids = {});

// Plans the import of the tasks read, inserts the new ones in one
// transaction, and only then appends them to tasks. A database error
// propagates and leaves both as they were.
TImportPlan ImportTasks(TItemRepository& repository, TItemList& tasks,
                        const std::vector<TExchangeTask>& read, TExchangeFormat format);
