#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class TItemRepository;

// One row of the sync state: a task, or a deleted task still on the server.
struct TSyncRecord
{
    QString Uid;
    // The task's Id; 0 for a deleted task (a tombstone).
    qint64 TaskId = 0;
    // The server's item; empty until the task is sent or received.
    QString Href;
    QString ETag;
    // The iCalendar text last synced; empty until then.
    QByteArray Synced;
    // Local changes not yet sent.
    qint64 Changes = 0;

    bool Tombstone() const { return TaskId == 0; }
    bool Dirty() const { return Changes > 0; }
};

// An item written here, as the server answered the write.
struct TWrittenItem
{
    QString Href;
    QString ETag;
};

// What a round keeps of the server's collection between rounds.
struct TStoredCollection
{
    QString SyncToken;
    QString CTag;
};

// The sync state in the task database, read and written through the
// repository: each call is one transaction, or joins the one open in
// TItemRepository::Transaction, so that a task's write and its state are
// committed together. Local changes are marked by the database itself.
class TSyncState final
{
public:
    explicit TSyncState(TItemRepository& repository) : FRepository(repository) {}

    // Every row, tasks in Id order, then the tombstones.
    std::vector<TSyncRecord> Records();
    // The row of uid as it is now; none when there is no such row.
    std::optional<TSyncRecord> Record(const QString& uid);
    // Before sending a task to a new item: the href it is sent to, so that a
    // deletion meanwhile leaves a tombstone for it.
    void MarkSending(const QString& uid, const QString& href);
    // The server holds text under href and etag, as sent with the record
    // read before: the changes counted then are taken off, so a change made
    // meanwhile stays marked and goes out next time.
    void MarkSent(const TSyncRecord& sent, const QString& href, const QString& etag,
                  const QByteArray& text);
    // The task (just written from the server's item, in the same
    // transaction) is in step with that item: it takes the item's UID, and
    // the tombstone of a task deleted here under that UID goes.
    void MarkReceived(qint64 taskId, const QString& uid, const QString& href, const QString& etag,
                      const QByteArray& text);
    // An item written here since the sync token kept: until a round that
    // started after the write is done, the server's report may leave it out
    // (made and deleted after the token), so such a round looks at it.
    void MarkWritten(const QString& href, const QString& etag);
    // The items written here that no round has taken in since.
    std::vector<TWrittenItem> Written();
    // A round that read these items as written is done: the token it keeps
    // was read after their writes. An item written again since stays.
    void Confirm(const std::vector<TWrittenItem>& items);
    // The server's item is gone (deleted there or by us): a tombstone goes;
    // a task keeps its row, as one not on the server.
    void Forget(const QString& uid);
    // Sync turned off: nothing is on a server any more; every task is marked
    // to be sent to the next one.
    void ForgetServer();

    // Before a round with the collection at url. When the state belongs to
    // another collection (sync set up anew, maybe on another server whose
    // paths look the same), nothing of the tasks is on this one: as after
    // ForgetServer, every task is sent to it. From then on the state is
    // this collection's.
    void EnterCollection(const QString& url);
    TStoredCollection Collection(const QString& url);
    void SetCollection(const QString& url, const TStoredCollection& state);

private:
    TItemRepository& FRepository;
};
