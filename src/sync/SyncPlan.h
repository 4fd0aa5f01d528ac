#pragma once

#include "store/Item.h"
#include "sync/SyncState.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The plan of a sync round, in two pure steps: PlanRound from the sync state
// and the server's listing, then PlanFetched once the items to fetch are in.
// An executor carries each operation out and records its outcome in the
// sync state in the transaction of the local write that goes with it.

struct TServerItem
{
    QString Href;
    QString ETag;
};

// What the server told of its collection this round.
struct TServerChanges
{
    // The items changed since the sync token, or every item of a full
    // listing (Complete).
    std::vector<TServerItem> Items;
    // The items deleted since the sync token.
    std::vector<QString> Deleted;
    // A full listing: a known item missing from Items is gone.
    bool Complete = false;
};

// A task to send: to a new item (If-None-Match: *) when IfMatch is empty,
// else over the item with that ETag (If-Match).
struct TPutOperation
{
    QString Uid;
    QString Href;
    QString IfMatch;
    // The server's item was deleted while the task changed here: the task
    // goes back, and the journal says so.
    bool Recreated = false;
};

struct TDeleteOperation
{
    QString Uid;
    QString Href;
    QString IfMatch;
};

struct TRoundPlan
{
    // Items to fetch (calendar-multiget), then given to PlanFetched.
    std::vector<QString> Fetch;
    // Before a PUT to a new item, TSyncState::MarkSending records its href.
    std::vector<TPutOperation> Put;
    std::vector<TDeleteOperation> DeleteRemote;
    // Tasks deleted on the server and unchanged here: delete them here and
    // forget their item (TSyncState::Forget), in one transaction.
    std::vector<TSyncRecord> DeleteLocal;
    // Tombstones whose item is gone from the server as well.
    std::vector<QString> Forget;
};

// collection: the collection's href as the server names its items (a path
// ending in "/"); new items are named after their UID in it. The first
// round (no task has an href yet) sends every task and fetches every item:
// nothing is deleted, and only an item with a task's UID is merged with it.
// A task whose item is in another collection (sync set up anew elsewhere)
// counts as one never sent: it goes to this collection, and nothing of the
// other is deleted on either side.
TRoundPlan PlanRound(const std::vector<TSyncRecord>& records, const TServerChanges& server,
                     const QString& collection);

// The href of a task's new item: its UID, percent-encoded, ".ics".
QString NewItemHref(const QString& collection, const QString& uid);

struct TFetchedItem
{
    QString Href;
    QString ETag;
    QByteArray Text;
};

enum class TFetchedAction
{
    // A new task from the server's item (MarkReceived with Uid). With Record
    // set (a tombstone of a task deleted here while the item changed there),
    // the task comes back in place of its tombstone.
    AddLocal,
    // The task (unchanged here) takes the server's copy (MarkReceived).
    UpdateLocal,
    // Changed on both sides, or the same UID met without a synced copy:
    // MergeTask against the record's synced copy, the merged task written
    // here and sent over the item with its ETag.
    Merge
};

struct TFetchedOperation
{
    TFetchedAction Action;
    TFetchedItem Item;
    // The item's task as read from its text.
    TItem Task;
    // The key of the task's sync record: the item's UID, or for a second
    // item with a UID that another item holds already, that UID with the
    // item's href, so that both stay (the item's own UID line is kept).
    QString Uid;
    // The task's sync record (none for a task new here: Uid empty).
    TSyncRecord Record;
    // A second item with the UID of another: the journal says so.
    bool DuplicateUid = false;
};

// What to do with each fetched item, in the order given. An item that holds
// no VTODO is passed over.
std::vector<TFetchedOperation> PlanFetched(const std::vector<TSyncRecord>& records,
                                           const std::vector<TFetchedItem>& fetched);
