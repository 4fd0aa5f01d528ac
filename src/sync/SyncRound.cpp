#include "sync/SyncRound.h"

#include "services/Journal.h"
#include "store/ItemList.h"
#include "store/ItemRepository.h"
#include "sync/CalDavError.h"
#include "sync/FieldMerge.h"
#include "sync/SortOrder.h"
#include "sync/SyncPlan.h"
#include "sync/SyncState.h"
#include "sync/TodoMapping.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace {

// An item's address as the server names it in its listings.
QString PathOf(const QUrl& url)
{
    return QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}

std::optional<TItem> TaskOf(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    std::optional<TExchangeTask> read = ReadTodo(text);
    if (!read)
        return std::nullopt;
    return read->Item;
}

class TRound final
{
public:
    TRound(TCalDavClient& client, TItemRepository& repository, const QUrl& collection)
        : FClient(client), FRepository(repository), FCollection(collection), FState(repository),
          FFolder(PathOf(collection))
    {
        if (!FFolder.endsWith(QLatin1Char('/')))
            FFolder += QLatin1Char('/');
    }

    void Run();

    TSyncSummary Summary;

private:
    void LoadTasks();
    // What changed on the server, and the collection's state to keep once
    // the round is done; nothing when the collection did not change.
    std::optional<TServerChanges> ServerChanges(const TStoredCollection& stored,
                                                TStoredCollection& next);
    std::vector<TFetchedItem> Fetch(const std::vector<QString>& hrefs);
    void Apply(const TFetchedOperation& operation);
    void AddLocal(const TFetchedOperation& operation);
    void UpdateLocal(const TFetchedOperation& operation);
    void Merge(const TFetchedOperation& operation);
    void DeleteLocal(const TSyncRecord& record);
    void DeleteRemote(const TDeleteOperation& operation);
    void Send(const TSyncRecord& record, const QString& href, const QString& ifMatch);
    // After a refused condition: the item as it is now, merged with the task.
    void FetchAgain(const QString& href);
    QUrl ItemUrl(const QString& href) const { return FCollection.resolved(QUrl(href)); }
    QString TaskName(const TSyncRecord& record, const QByteArray& text) const;

    TCalDavClient& FClient;
    TItemRepository& FRepository;
    QUrl FCollection;
    TSyncState FState;
    QString FFolder;
    // The tasks here by Id, kept as written during the round.
    std::map<qint64, TItem> FTasks;
    qint32 FNextPos = 0;
    // The sort key given to the last task sent to a new item.
    std::optional<qint64> FLastKey;
    bool FFetchingAgain = false;
};

void TRound::LoadTasks()
{
    TItemList list;
    FRepository.Load(list);
    for (TItem* task : list) {
        FTasks.emplace(task->Id, *task);
        FNextPos = std::max(FNextPos, task->Pos + 1);
    }
}

std::optional<TServerChanges> TRound::ServerChanges(const TStoredCollection& stored,
                                                    TStoredCollection& next)
{
    TServerChanges server;
    if (!stored.SyncToken.isEmpty()) {
        const TCollectionChanges changes = FClient.SyncCollection(FCollection, stored.SyncToken);
        if (!changes.TokenRefused) {
            for (const TItemVersion& item : changes.Changed)
                server.Items.push_back({PathOf(item.Href), item.ETag});
            for (const QUrl& href : changes.Deleted)
                server.Deleted.push_back(PathOf(href));
            next.SyncToken = changes.SyncToken;
            if (server.Items.empty() && server.Deleted.empty())
                return std::nullopt;
            return server;
        }
    }
    const TCollectionState state = FClient.CollectionState(FCollection);
    next.SyncToken = state.SyncToken;
    next.CTag = state.CTag;
    if (stored.SyncToken.isEmpty() && !stored.CTag.isEmpty() && state.CTag == stored.CTag)
        return std::nullopt;
    for (const TItemVersion& item : FClient.ListTasks(FCollection))
        server.Items.push_back({PathOf(item.Href), item.ETag});
    server.Complete = true;
    return server;
}

std::vector<TFetchedItem> TRound::Fetch(const std::vector<QString>& hrefs)
{
    QList<QUrl> urls;
    for (const QString& href : hrefs)
        urls << ItemUrl(href);
    std::vector<TFetchedItem> fetched;
    for (const TItemData& item : FClient.FetchTasks(FCollection, urls))
        fetched.push_back({PathOf(item.Href), item.ETag, item.CalendarData.toUtf8()});
    return fetched;
}

QString TRound::TaskName(const TSyncRecord& record, const QByteArray& text) const
{
    const auto found = FTasks.find(record.TaskId);
    if (record.TaskId != 0 && found != FTasks.end())
        return found->second.Text;
    const std::optional<TItem> task = TaskOf(text.isEmpty() ? record.Synced : text);
    return task ? task->Text : record.Uid;
}

void TRound::Apply(const TFetchedOperation& operation)
{
    switch (operation.Action) {
    case TFetchedAction::AddLocal:
        AddLocal(operation);
        break;
    case TFetchedAction::UpdateLocal:
        UpdateLocal(operation);
        break;
    case TFetchedAction::Merge:
        Merge(operation);
        break;
    }
}

void TRound::AddLocal(const TFetchedOperation& operation)
{
    const TFetchedItem& item = operation.Item;
    std::optional<TItem> task = TaskOf(item.Text);
    if (!task)
        return;
    task->Id = 0;
    task->Pos = FNextPos++;
    std::vector<TItem> added{*task};
    FRepository.Transaction([&](TSqliteConnection&) {
        FRepository.InsertAsTheyAre(added);
        FState.MarkReceived(added.front().Id, operation.Uid, item.Href, item.ETag, item.Text);
    });
    FTasks[added.front().Id] = added.front();
    ++Summary.Received;
    // A tombstone's record: deleted here, changed there.
    if (!operation.Record.Uid.isEmpty()) {
        ++Summary.Conflicts;
        WriteJournal(FormatText(urec::tradsyncdeletionundone.Text(), {task->Text}));
    }
    if (operation.DuplicateUid)
        WriteJournal(FormatText(urec::tradsyncduplicateuid.Text(), {task->Text, item.Href}));
}

void TRound::UpdateLocal(const TFetchedOperation& operation)
{
    const TFetchedItem& item = operation.Item;
    const auto found = FTasks.find(operation.Record.TaskId);
    std::optional<TItem> remote = TaskOf(item.Text);
    if (found == FTasks.end() || !remote)
        return;
    TItem& task = found->second;
    TItem updated = *remote;
    updated.Id = task.Id;
    updated.IdSource = task.IdSource;
    updated.DateCreation = task.DateCreation;
    updated.Pos = task.Pos;
    FRepository.Transaction([&](TSqliteConnection&) {
        FRepository.Update(updated);
        FState.MarkReceived(task.Id, operation.Uid, item.Href, item.ETag, item.Text);
    });
    task = updated;
    ++Summary.Received;
}

void TRound::Merge(const TFetchedOperation& operation)
{
    const TFetchedItem& item = operation.Item;
    const TSyncRecord& record = operation.Record;
    const auto found = FTasks.find(record.TaskId);
    const std::optional<TItem> remote = TaskOf(item.Text);
    if (found == FTasks.end() || !remote)
        return;
    const std::optional<TItem> base = TaskOf(record.Synced);
    // Positions merge in sort-order units; a move here is not sent.
    TItem local = found->second;
    local.Pos = base ? base->Pos : remote->Pos;
    const TMergeResult merge = MergeTask(base, local, remote);
    ++Summary.Conflicts;
    for (const TLostValue& lost : merge.Lost) {
        const auto& text = lost.LocalLost ? urec::tradsynclostlocal : urec::tradsynclostremote;
        WriteJournal(FormatText(text.Text(), {local.Text, FieldName(lost.Field), lost.Value}));
    }
    if (!merge.Task)
        return;
    TItem merged = *merge.Task;
    merged.Id = found->second.Id;
    merged.Pos = found->second.Pos;
    // In step with the server's item first, then the merge written over it:
    // the merge counts as a change here and goes out over that item.
    FRepository.Transaction([&](TSqliteConnection&) {
        FState.MarkReceived(merged.Id, operation.Uid, item.Href, item.ETag, item.Text);
        FRepository.Update(merged);
    });
    found->second = merged;
    ++Summary.Received;
    TSyncRecord sent{operation.Uid, merged.Id, item.Href, item.ETag, item.Text, 1};
    Send(sent, item.Href, item.ETag);
}

void TRound::DeleteLocal(const TSyncRecord& record)
{
    const auto found = FTasks.find(record.TaskId);
    if (found == FTasks.end())
        return;
    FRepository.Transaction([&](TSqliteConnection&) {
        FRepository.Delete(found->second);
        FState.Forget(record.Uid);
    });
    FTasks.erase(found);
    ++Summary.Received;
}

void TRound::DeleteRemote(const TDeleteOperation& operation)
{
    const TWriteResult result = FClient.DeleteTask(ItemUrl(operation.Href), operation.IfMatch);
    if (result.Outcome == TWriteResult::TOutcome::Conflict) {
        FetchAgain(operation.Href);
        return;
    }
    FState.Forget(operation.Uid);
    ++Summary.Sent;
}

void TRound::Send(const TSyncRecord& record, const QString& href, const QString& ifMatch)
{
    const auto found = FTasks.find(record.TaskId);
    if (found == FTasks.end())
        return;
    TItem task = found->second;
    // The item's text as last synced keeps what other programs wrote.
    const std::optional<TItem> base = TaskOf(record.Synced);
    if (base) {
        task.Pos = base->Pos;
    } else {
        const qint64 key = SortOrderBetween(FLastKey, std::nullopt);
        task.Pos = qint32(std::clamp<qint64>(key, 1, std::numeric_limits<qint32>::max()));
        FLastKey = key;
    }
    const QByteArray text = WriteTodo(record.Synced, task, record.Uid);
    if (ifMatch.isEmpty())
        FState.MarkSending(record.Uid, href);
    const TWriteResult result = FClient.PutTask(ItemUrl(href), text, ifMatch);
    if (result.Outcome == TWriteResult::TOutcome::Conflict) {
        FetchAgain(href);
        return;
    }
    FState.MarkSent(record, href, result.ETag, text);
    ++Summary.Sent;
}

void TRound::FetchAgain(const QString& href)
{
    // Once per round: an item that changes again meanwhile waits for the next.
    if (FFetchingAgain)
        return;
    FFetchingAgain = true;
    const std::vector<TFetchedItem> fetched = Fetch({href});
    for (const TFetchedOperation& operation : PlanFetched(FState.Records(), fetched))
        Apply(operation);
    FFetchingAgain = false;
}

void TRound::Run()
{
    LoadTasks();
    std::vector<TSyncRecord> records = FState.Records();
    const QString key = FCollection.toString(QUrl::FullyEncoded);
    const TStoredCollection stored = FState.Collection(key);
    TStoredCollection next = stored;
    const std::optional<TServerChanges> server = ServerChanges(stored, next);
    const bool localWork = std::any_of(records.begin(), records.end(), [](const auto& record) {
        return record.Dirty() || record.Tombstone();
    });
    if (server || localWork) {
        const TRoundPlan plan = PlanRound(records, server.value_or(TServerChanges{}), FFolder);
        if (!plan.Fetch.empty()) {
            for (const TFetchedOperation& operation : PlanFetched(records, Fetch(plan.Fetch)))
                Apply(operation);
            records = FState.Records();
        }
        std::map<QString, const TSyncRecord*> byUid;
        for (const TSyncRecord& record : records)
            byUid.emplace(record.Uid, &record);
        // Tasks new on the server go in the order they have here.
        std::vector<TPutOperation> puts = plan.Put;
        std::stable_sort(puts.begin(), puts.end(), [&](const auto& a, const auto& b) {
            const auto position = [&](const TPutOperation& put) {
                const auto record = byUid.find(put.Uid);
                if (record == byUid.end())
                    return 0;
                const auto task = FTasks.find(record->second->TaskId);
                return task == FTasks.end() ? 0 : task->second.Pos;
            };
            return position(a) < position(b);
        });
        for (const TPutOperation& put : puts) {
            const auto record = byUid.find(put.Uid);
            if (record == byUid.end() || record->second->Tombstone())
                continue;
            Send(*record->second, put.Href, put.IfMatch);
            if (put.Recreated)
                WriteJournal(FormatText(urec::tradsyncrecreated.Text(),
                                        {TaskName(*record->second, {})}));
        }
        for (const TDeleteOperation& operation : plan.DeleteRemote)
            DeleteRemote(operation);
        for (const TSyncRecord& record : plan.DeleteLocal)
            DeleteLocal(record);
        for (const QString& uid : plan.Forget)
            FState.Forget(uid);
    }
    if (next.SyncToken != stored.SyncToken || next.CTag != stored.CTag)
        FState.SetCollection(key, next);
}

} // namespace

TSyncSummary RunSyncRound(TCalDavClient& client, TItemRepository& repository,
                          const QUrl& collection)
{
    TRound round(client, repository, collection);
    try {
        round.Run();
    } catch (const ECalDavError& error) {
        round.Summary.Error = QString::fromUtf8(error.what());
        round.Summary.Unauthorized = error.Kind() == ECalDavError::TKind::Unauthorized;
    } catch (const std::exception& error) {
        round.Summary.Error = QString::fromUtf8(error.what());
    }
    return round.Summary;
}
