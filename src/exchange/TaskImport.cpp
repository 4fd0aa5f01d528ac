/*
 * Merges tasks read from an exchange file into the held list and gives the order in which held
 * tasks are exported. Planning touches neither the database nor the list: it collects the UIDs and
 * keys of the held tasks, then passes each read task through that filter. The import carries out
 * the plan, database first, so an exception there leaves the list unchanged.
 */
#include "exchange/TaskImport.h"

#include "exchange/ExchangeText.h"
#include "store/Clock.h"
#include "store/ItemRepository.h"

#include <QSet>
#include <algorithm>

namespace {

// The stamp counts days, so it is multiplied up to seconds; adding 0.5 before the cut to an
// integer rounds, so floating-point error cannot split one second into two keys. Noon of day 45000
// gives 3888043200.
QString Key(const TItem& item, TExchangeFormat format)
{
    const TDateTime created = format == TExchangeFormat::TodoTxt ? DateOf(item.DateCreation)
                                                                 : WholeSecond(item.DateCreation);
    return QString::number(qint64(created * 86400.0 + 0.5)) + QLatin1Char(' ') + item.Text;
}

} // namespace

QString ImportCounts(int added, int skipped)
{
    return QStringLiteral("%1 added, %2 skipped").arg(added).arg(skipped);
}

std::vector<const TItem*> ExportOrder(const TItemList& tasks)
{
    std::vector<const TItem*> order;
    for (const TItem* item : tasks)
        order.push_back(item);
    // The id settles equal positions, so the order does not depend on the list's.
    std::sort(order.begin(), order.end(), [](const TItem* a, const TItem* b) {
        return a->Pos != b->Pos ? a->Pos < b->Pos : a->Id < b->Id;
    });
    return order;
}

TImportPlan PlanImport(const TItemList& held, const std::vector<TExchangeTask>& read,
                       TExchangeFormat format, const QHash<qint64, QString>& syncUids)
{
    QSet<QString> uids;
    QSet<QString> keys;
    qint32 lastPos = 0;
    for (const TItem* item : held) {
        uids.insert(UidOf(*item, syncUids));
        keys.insert(Key(*item, format));
        lastPos = std::max(lastPos, item->Pos);
    }
    std::vector<const TExchangeTask*> order;
    for (const TExchangeTask& task : read)
        order.push_back(&task);
    // Stable, so tasks with equal positions, such as 0 for none given, keep their file order.
    std::stable_sort(
        order.begin(), order.end(),
        [](const TExchangeTask* a, const TExchangeTask* b) { return a->Item.Pos < b->Item.Pos; });

    // Taken once, so undated tasks with the same text share a key and only the first is added.
    const TDateTime now = Clock::Now();
    TImportPlan plan;
    for (const TExchangeTask* task : order) {
        TItem item = task->Item;
        if (item.DateCreation <= 0)
            item.DateCreation = now;
        const QString key = Key(item, format);
        if (task->Item.Text.trimmed().isEmpty() ||
            (!task->Uid.isEmpty() && uids.contains(task->Uid)) || keys.contains(key)) {
            ++plan.Skipped;
            continue;
        }
        keys.insert(key);
        item.Id = 0;
        item.IdSource = 0;
        item.Status = item.Status == 2 ? 2 : 1;
        if (item.Priority < 0 || item.Priority > 4)
            item.Priority = 0;
        // Held positions 2 and 7 make the first new task 8; skipped tasks use up no position.
        item.Pos = ++lastPos;
        if (item.DateModification <= 0)
            item.DateModification = item.DateCreation;
        plan.Added.push_back(std::move(item));
    }
    return plan;
}

TImportPlan ImportTasks(TItemRepository& repository, TItemList& tasks,
                        const std::vector<TExchangeTask>& read, TExchangeFormat format)
{
    TImportPlan plan = PlanImport(tasks, read, format, repository.SyncUids());
    repository.InsertAsTheyAre(plan.Added);
    for (const TItem& item : plan.Added)
        tasks.Add(std::make_unique<TItem>(item));
    return plan;
}
