#include "sync/SyncPlan.h"

#include "sync/TodoMapping.h"

#include <QHash>
#include <QSet>
#include <QUrl>

QString NewItemHref(const QString& collection, const QString& uid)
{
    const QString folder =
        collection.endsWith(QLatin1Char('/')) ? collection : collection + QLatin1Char('/');
    return folder + QString::fromLatin1(QUrl::toPercentEncoding(uid)) + QStringLiteral(".ics");
}

TRoundPlan PlanRound(const std::vector<TSyncRecord>& records, const TServerChanges& server,
                     const QString& collection)
{
    QHash<QString, QString> changed;
    for (const TServerItem& item : server.Items)
        changed.insert(item.Href, item.ETag);
    const QSet<QString> deleted(server.Deleted.begin(), server.Deleted.end());

    TRoundPlan plan;
    QSet<QString> known;
    for (const TSyncRecord& record : records) {
        if (record.Href.isEmpty()) {
            // An item at the task's own href is fetched and merged instead.
            const QString href = NewItemHref(collection, record.Uid);
            if (!record.Tombstone() && !changed.contains(href))
                plan.Put.push_back({record.Uid, href, {}, false});
            continue;
        }
        known.insert(record.Href);
        const auto listed = changed.constFind(record.Href);
        const bool gone =
            deleted.contains(record.Href) || (server.Complete && listed == changed.constEnd());
        if (gone) {
            if (record.Tombstone())
                plan.Forget.push_back(record.Uid);
            else if (record.Dirty())
                plan.Put.push_back({record.Uid, record.Href, {}, true});
            else
                plan.DeleteLocal.push_back(record);
            continue;
        }
        // Changed there, or sent without its answer recorded: its copy
        // decides, fetched first.
        if ((listed != changed.constEnd() && *listed != record.ETag) || record.ETag.isEmpty()) {
            plan.Fetch.push_back(record.Href);
            continue;
        }
        if (record.Tombstone())
            plan.DeleteRemote.push_back({record.Uid, record.Href, record.ETag});
        else if (record.Dirty())
            plan.Put.push_back({record.Uid, record.Href, record.ETag, false});
    }
    for (const TServerItem& item : server.Items) {
        if (!known.contains(item.Href))
            plan.Fetch.push_back(item.Href);
    }
    return plan;
}

std::vector<TFetchedOperation> PlanFetched(const std::vector<TSyncRecord>& records,
                                           const std::vector<TFetchedItem>& fetched)
{
    QHash<QString, const TSyncRecord*> byHref;
    QHash<QString, const TSyncRecord*> byUid;
    for (const TSyncRecord& record : records) {
        if (!record.Href.isEmpty())
            byHref.insert(record.Href, &record);
        byUid.insert(record.Uid, &record);
    }
    std::vector<TFetchedOperation> operations;
    QSet<QString> added;
    for (const TFetchedItem& item : fetched) {
        const std::optional<TExchangeTask> todo = ReadTodo(item.Text);
        if (!todo)
            continue;
        TFetchedOperation operation{TFetchedAction::AddLocal, item, todo->Uid, {}};
        if (const TSyncRecord* record = byHref.value(item.Href)) {
            operation.Record = *record;
            if (!record->Tombstone())
                operation.Action =
                    record->Dirty() ? TFetchedAction::Merge : TFetchedAction::UpdateLocal;
        } else if (const TSyncRecord* same = byUid.value(todo->Uid)) {
            // A task not yet known to be on the server holds the UID: the
            // item is that task, sent before its answer was recorded.
            operation.Record = *same;
            operation.Action = same->Href.isEmpty() && !same->Tombstone()
                                   ? TFetchedAction::Merge
                                   : TFetchedAction::DuplicateUid;
        } else if (added.contains(todo->Uid)) {
            operation.Action = TFetchedAction::DuplicateUid;
        }
        if (operation.Action == TFetchedAction::AddLocal)
            added.insert(todo->Uid);
        operations.push_back(std::move(operation));
    }
    return operations;
}
