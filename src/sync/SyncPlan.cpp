/*
 * Decides what a sync round should do without carrying any of it out. PlanRound compares each
 * record with the server's listing and sorts the outcome into sends, deletions, fetches and
 * records to forget. The texts fetched for its Fetch list then go to PlanFetched, which matches
 * them to records by href first and by UID second. Listed and recorded hrefs are matched as exact
 * strings, so the caller must spell both the same way.
 */
#include "sync/SyncPlan.h"

#include "sync/TodoMapping.h"

#include <QHash>
#include <QSet>
#include <QUrl>

QString NewItemHref(const QString& collection, const QString& uid)
{
    const QString folder =
        collection.endsWith(QLatin1Char('/')) ? collection : collection + QLatin1Char('/');
    // Encoding keeps a UID within one path segment: "a/b" in "/cal" gives "/cal/a%2Fb.ics".
    return folder + QString::fromLatin1(QUrl::toPercentEncoding(uid)) + QStringLiteral(".ics");
}

namespace {

QString Decoded(const QString& href)
{
    return QUrl::fromPercentEncoding(href.toUtf8());
}

// Whether an href names an item of the collection, percent-encoded or not.
bool InCollection(const QString& href, const QString& collection)
{
    QString folder = Decoded(collection);
    // Without the closing slash, "/cal/work2/x.ics" would pass as an item of "/cal/work".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return Decoded(href).startsWith(folder);
}

} // namespace

TRoundPlan PlanRound(const std::vector<TSyncRecord>& records, const TServerChanges& server,
                     const QString& collection)
{
    QHash<QString, QString> changed;
    for (const TServerItem& item : server.Items)
        changed.insert(item.Href, item.ETag);
    const QSet<QString> deleted(server.Deleted.begin(), server.Deleted.end());

    TRoundPlan plan;
    // Hrefs that records account for; the last loop fetches each listed item not among them.
    QSet<QString> known;
    for (const TSyncRecord& record : records) {
        // An item of another collection (sync set up anew elsewhere) is
        // not on this server: the task is sent, its tombstone forgotten.
        if (!record.Href.isEmpty() && !InCollection(record.Href, collection)) {
            if (record.Tombstone())
                plan.Forget.push_back(record.Uid);
            else
                plan.Put.push_back({record.Uid, NewItemHref(collection, record.Uid), {}, false});
            continue;
        }
        if (record.Href.isEmpty()) {
            // An item at the task's own href is fetched and merged instead.
            const QString href = NewItemHref(collection, record.Uid);
            // An href listed here is not in known, so the last loop picks it up for fetching.
            if (!record.Tombstone() && !changed.contains(href))
                plan.Put.push_back({record.Uid, href, {}, false});
            continue;
        }
        known.insert(record.Href);
        const auto listed = changed.constFind(record.Href);
        // In a partial listing a missing item is merely unchanged. This test precedes the ETag
        // check, so that a deleted item is not fetched.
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
    // The maps point into records, which must not change while they are in use.
    QHash<QString, const TSyncRecord*> byHref;
    QSet<QString> uids;
    QHash<QString, const TSyncRecord*> unsent;
    for (const TSyncRecord& record : records) {
        if (!record.Href.isEmpty())
            byHref.insert(record.Href, &record);
        else if (!record.Tombstone())
            unsent.insert(record.Uid, &record);
        uids.insert(record.Uid);
    }
    std::vector<TFetchedOperation> operations;
    for (const TFetchedItem& item : fetched) {
        const std::optional<TExchangeTask> todo = ReadTodo(item.Text);
        if (!todo)
            continue;
        TFetchedOperation operation{
            TFetchedAction::AddLocal, item, todo->Item, todo->Uid, {}, false};
        if (const TSyncRecord* record = byHref.value(item.Href)) {
            // The record's key can differ from the item's UID when it was stored as a duplicate.
            operation.Uid = record->Uid;
            operation.Record = *record;
            if (!record->Tombstone())
                operation.Action =
                    record->Dirty() ? TFetchedAction::Merge : TFetchedAction::UpdateLocal;
        } else if (const TSyncRecord* same = unsent.value(todo->Uid)) {
            // The task not yet known to be on the server that holds the UID:
            // the item is that task, sent before its answer was recorded.
            operation.Record = *same;
            operation.Action = TFetchedAction::Merge;
            // One task takes one item: a second item with this UID falls to the duplicate branch.
            unsent.remove(todo->Uid);
        } else if (uids.contains(todo->Uid)) {
            // A second item with UID "a" at "/cal/b.ics" gets the key "a /cal/b.ics".
            operation.Uid = todo->Uid + QStringLiteral(" ") + item.Href;
            operation.DuplicateUid = true;
        }
        // Keys given in this batch count too, so of two new items sharing a UID the first keeps it
        // plain.
        uids.insert(operation.Uid);
        operations.push_back(std::move(operation));
    }
    return operations;
}
