#pragma once

#include "sync/CalDavClient.h"

#include <QString>
#include <QUrl>
#include <vector>

class TItemRepository;

// What a round did: items taken from the server (added, changed or deleted
// here), changes sent (PUT or DELETE), conflicts merged field by field; the
// reason when it stopped on an error (what was done before stays done).
struct TSyncSummary
{
    int Received = 0;
    int Sent = 0;
    int Conflicts = 0;
    // The Ids of the tasks the round added, changed or deleted here, for
    // whoever shows them.
    std::vector<qint64> Touched;
    QString Error;
    // The server refused the credentials.
    bool Unauthorized = false;

    bool Succeeded() const { return Error.isEmpty(); }
};

// One complete round between the task database and a collection. Blocking:
// it runs off the GUI thread. The cheap check comes first (sync-collection
// from the stored token, else the collection's ctag); changed items are
// fetched together (calendar-multiget); the server's changes are written
// here, each in the transaction that records it in the sync state, and the
// local changes sent with conditional PUT and DELETE. An item changed on
// both sides (also found by a refused condition, 412) is merged field by
// field against the copy last synced, and the merge sent back. Another
// connection may change tasks meanwhile (the window): each write here reads
// the task and its sync record afresh in its own transaction, and a task
// changed here since the plan is merged rather than overwritten. Conflicts
// lost, deletions undone, tasks sent again and second items with a known
// UID are written to the journal.
TSyncSummary RunSyncRound(TCalDavClient& client, TItemRepository& repository,
                          const QUrl& collection);
