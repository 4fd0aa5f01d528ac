#include "sync/SyncRound.h"

#include "exchange/ExchangeError.h"
#include "exchange/ICalendarParse.h"
#include "services/Journal.h"
#include "store/ItemList.h"
#include "store/ItemRepository.h"
#include "sync/CalDavError.h"
#include "sync/FieldMerge.h"
#include "sync/ListMember.h"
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
#include <set>

namespace {

// An item's address as the server names it in its listings.
QString PathOf(const QUrl& url)
{
    return QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}

// The task of a text kept or written here; none for a damaged one.
std::optional<TItem> TaskOf(const QByteArray& text)
{
    if (text.isEmpty())
        return std::nullopt;
    try {
        std::optional<TExchangeTask> read = ReadTodo(text);
        if (!read)
            return std::nullopt;
        return read->Item;
    } catch (const EExchangeError&) {
        return std::nullopt;
    }
}

// Whether a fetched item is damaged beyond reading; the journal names it, and
// the round passes it over.
bool Damaged(const TFetchedItem& item)
{
    try {
        CheckICalendar(item.Text);
        return false;
    } catch (const EExchangeError& error) {
        WriteJournal(FormatText(urec::tradsyncdamageditem.Text(),
                                {item.Href, QString::fromUtf8(error.what())}));
        return true;
    }
}

// The operations with the tasks new here last, in the order of the server's
// sort keys, so that they take their places in the manual order that way.
std::vector<TFetchedOperation> InSortOrder(std::vector<TFetchedOperation> operations)
{
    std::vector<std::pair<qint64, TFetchedOperation*>> keyed;
    for (TFetchedOperation& operation : operations)
        keyed.emplace_back(operation.Action == TFetchedAction::AddLocal
                               ? operation.Task.Pos
                               : std::numeric_limits<qint64>::min(),
                           &operation);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TFetchedOperation> ordered;
    ordered.reserve(operations.size());
    for (const auto& entry : keyed)
        ordered.push_back(std::move(*entry.second));
    return ordered;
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
    // the round is done; nothing when the collection did not change. When
    // nothing here was synced with it yet (allNew), a full listing brings
    // the items' texts along (FListed).
    std::optional<TServerChanges> ServerChanges(const TStoredCollection& stored,
                                                TStoredCollection& next, bool allNew);
    // The items written here that the report does not name, looked at: they
    // join the changes as they are now, or as deleted.
    void LookAtWritten(const TCollectionChanges& changes, TServerChanges& server);
    // Whether the server names an item of the list; an item outside it is
    // journalled and left alone.
    bool InList(const QUrl& href);
    // The items' texts (those of the listing kept, the others asked); the
    // hrefs the server no longer holds go to missing.
    std::vector<TFetchedItem> Fetch(const std::vector<QString>& hrefs,
                                    std::vector<QString>& missing);
    // What to do with the tasks whose items turned out gone.
    TRoundPlan PlanGone(const std::vector<QString>& hrefs);
    // The sending and deleting part of a plan, the tasks new on the server
    // in the order they have here.
    void Carry(const TRoundPlan& plan);
    void Apply(const TFetchedOperation& operation);
    // Applies the fetched items: those that write only here together, in
    // transactions of up to kBatch tasks (one commit for many), then one by
    // one those that send (merges) or that met a change made here meanwhile.
    void ApplyFetched(const std::vector<TFetchedOperation>& operations);
    // Writes the server's copy over the task unless it changed here since
    // the plan; false then.
    bool WriteUpdate(const TFetchedOperation& operation);
    void AddLocal(const TFetchedOperation& operation);
    void UpdateLocal(const TFetchedOperation& operation);
    void Merge(const TFetchedOperation& operation);
    void DeleteLocal(const TSyncRecord& record);
    void DeleteRemote(const TDeleteOperation& operation);
    // Sends the task of uid as it is now over href (a new item when ifMatch
    // is empty).
    void Send(const QString& uid, const QString& href, const QString& ifMatch);
    // After a refused condition: the item as it is now, merged with the task.
    void FetchAgain(const QString& href);
    // The item planned again against the sync state as it is now, once: the
    // task changed here after the plan was made.
    void PlanAgain(const TFetchedItem& item);
    // The task of a record as it is now, in the caller's transaction; none
    // for a tombstone or a task deleted meanwhile.
    std::optional<TItem> CurrentTask(const std::optional<TSyncRecord>& record);
    void Touch(qint64 taskId) { Summary.Touched.push_back(taskId); }
    void LearnOrder(const std::vector<TSyncRecord>& records);
    // A task's sort key on the server, read from its synced copy at the
    // first need (most rounds need the keys of a few neighbours only).
    std::optional<qint64> KeyOf(qint64 taskId);
    // The sort key to send for a task: the one it has on the server while
    // that still lies between its neighbours' here, else a key between them.
    qint64 KeyToSend(qint64 taskId, std::optional<qint64> kept);
    // The position here for a task the server moved to key: where it stands
    // when that is still between its neighbours' keys, else the place of the
    // first task with a greater key, the tasks from there on moving down one
    // (written in the caller's transaction).
    qint32 PlaceFor(const TItem& task, qint64 key);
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
    // The synced copies and the sort keys read from them so far by task Id,
    // and the tasks in the manual order here, for the key of each task sent.
    std::map<qint64, QByteArray> FSynced;
    std::map<qint64, std::optional<qint64>> FKeys;
    std::vector<qint64> FOrder;
    std::map<qint64, std::size_t> FPlaces;
    // Items whose text came with the listing, by href: not fetched again.
    std::map<QString, TFetchedItem> FListed;
    // The items written here before the round, as read at its start.
    std::vector<TWrittenItem> FWritten;
    bool FFetchingAgain = false;
    bool FPlanningAgain = false;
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
                                                    TStoredCollection& next, bool allNew)
{
    TServerChanges server;
    if (!stored.SyncToken.isEmpty()) {
        const TCollectionChanges changes = FClient.SyncCollection(FCollection, stored.SyncToken);
        if (!changes.TokenRefused) {
            for (const TItemVersion& item : changes.Changed) {
                if (InList(item.Href))
                    server.Items.push_back({PathOf(item.Href), item.ETag});
            }
            for (const QUrl& href : changes.Deleted) {
                if (InList(href))
                    server.Deleted.push_back(PathOf(href));
            }
            LookAtWritten(changes, server);
            next.SyncToken = changes.SyncToken;
            if (server.Items.empty() && server.Deleted.empty())
                return std::nullopt;
            return server;
        }
    }
    // A collection that gave a ctag and no token before is asked its ctag alone.
    const bool tokenless = stored.SyncToken.isEmpty() && !stored.CTag.isEmpty();
    const TCollectionState state = tokenless ? TCollectionState{FClient.CTag(FCollection), {}}
                                             : FClient.CollectionState(FCollection);
    next.SyncToken = state.SyncToken;
    next.CTag = state.CTag;
    if (tokenless && state.CTag == stored.CTag)
        return std::nullopt;
    if (allNew) {
        for (const TItemData& item : FClient.QueryTasks(FCollection)) {
            if (!InList(item.Href))
                continue;
            const QString href = PathOf(item.Href);
            server.Items.push_back({href, item.ETag});
            FListed[href] = {href, item.ETag, item.CalendarData.toUtf8()};
        }
    } else {
        for (const TItemVersion& item : FClient.ListTasks(FCollection)) {
            if (InList(item.Href))
                server.Items.push_back({PathOf(item.Href), item.ETag});
        }
    }
    server.Complete = true;
    return server;
}

void TRound::LookAtWritten(const TCollectionChanges& changes, TServerChanges& server)
{
    std::set<QString> named;
    for (const TItemVersion& item : changes.Changed)
        named.insert(PathOf(item.Href));
    for (const QUrl& href : changes.Deleted)
        named.insert(PathOf(href));
    std::vector<QString> unnamed;
    for (const TWrittenItem& item : FWritten) {
        if (!named.contains(item.Href))
            unnamed.push_back(item.Href);
    }
    if (unnamed.empty())
        return;
    std::vector<QString> missing;
    for (TFetchedItem& item : Fetch(unnamed, missing)) {
        server.Items.push_back({item.Href, item.ETag});
        FListed[item.Href] = std::move(item);
    }
    server.Deleted.insert(server.Deleted.end(), missing.begin(), missing.end());
}

bool TRound::InList(const QUrl& href)
{
    if (IsListMember(href, FCollection))
        return true;
    WriteJournal(FormatText(urec::tradsyncoutsidelist.Text(), {href.toDisplayString()}));
    return false;
}

std::vector<TFetchedItem> TRound::Fetch(const std::vector<QString>& hrefs,
                                        std::vector<QString>& missing)
{
    std::vector<TFetchedItem> fetched;
    QList<QUrl> urls;
    std::set<QString> asked;
    for (const QString& href : hrefs) {
        const auto listed = FListed.find(href);
        if (listed != FListed.end()) {
            fetched.push_back(std::move(listed->second));
        } else {
            urls << ItemUrl(href);
            asked.insert(href);
        }
    }
    FListed.clear();
    for (const TItemData& item : FClient.FetchTasks(FCollection, urls)) {
        if (!InList(item.Href))
            continue;
        const QString href = PathOf(item.Href);
        asked.erase(href);
        fetched.push_back({href, item.ETag, item.CalendarData.toUtf8()});
    }
    missing.assign(asked.begin(), asked.end());
    std::erase_if(fetched, Damaged);
    return fetched;
}

TRoundPlan TRound::PlanGone(const std::vector<QString>& hrefs)
{
    const std::set<QString> gone(hrefs.begin(), hrefs.end());
    std::vector<TSyncRecord> records = FState.Records();
    std::erase_if(records, [&](const TSyncRecord& record) { return !gone.contains(record.Href); });
    return PlanRound(records, {{}, hrefs, false}, FFolder);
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
    std::vector<TItem> added{operation.Task};
    added.front().Id = 0;
    added.front().Pos = FNextPos++;
    FRepository.Transaction([&](TSqliteConnection&) {
        FRepository.InsertAsTheyAre(added);
        FState.MarkReceived(added.front().Id, operation.Uid, item.Href, item.ETag, item.Text);
    });
    FTasks[added.front().Id] = added.front();
    Touch(added.front().Id);
    ++Summary.Received;
    // A tombstone's record: deleted here, changed there.
    if (!operation.Record.Uid.isEmpty()) {
        ++Summary.Conflicts;
        WriteJournal(FormatText(urec::tradsyncdeletionundone.Text(), {operation.Task.Text}));
    }
    if (operation.DuplicateUid)
        WriteJournal(
            FormatText(urec::tradsyncduplicateuid.Text(), {operation.Task.Text, item.Href}));
}

std::optional<TItem> TRound::CurrentTask(const std::optional<TSyncRecord>& record)
{
    if (!record || record->Tombstone())
        return std::nullopt;
    return FRepository.LoadTask(record->TaskId);
}

void TRound::PlanAgain(const TFetchedItem& item)
{
    if (FPlanningAgain)
        return;
    FPlanningAgain = true;
    for (const TFetchedOperation& operation : PlanFetched(FState.Records(), {item}))
        Apply(operation);
    FPlanningAgain = false;
}

void TRound::ApplyFetched(const std::vector<TFetchedOperation>& operations)
{
    constexpr std::size_t kBatch = 200;
    std::vector<const TFetchedOperation*> oneByOne;
    for (std::size_t start = 0; start < operations.size(); start += kBatch) {
        FRepository.Transaction([&](TSqliteConnection&) {
            for (std::size_t i = start; i < std::min(start + kBatch, operations.size()); ++i) {
                const TFetchedOperation& operation = operations[i];
                if (operation.Action == TFetchedAction::AddLocal)
                    AddLocal(operation);
                else if (operation.Action == TFetchedAction::Merge || !WriteUpdate(operation))
                    oneByOne.push_back(&operation);
            }
        });
    }
    for (const TFetchedOperation* operation : oneByOne) {
        if (operation->Action == TFetchedAction::Merge)
            Merge(*operation);
        else
            PlanAgain(operation->Item);
    }
}

void TRound::UpdateLocal(const TFetchedOperation& operation)
{
    if (!WriteUpdate(operation))
        PlanAgain(operation.Item);
}

bool TRound::WriteUpdate(const TFetchedOperation& operation)
{
    const TFetchedItem& item = operation.Item;
    const TItem& remote = operation.Task;
    bool changedHere = false;
    FRepository.Transaction([&](TSqliteConnection&) {
        const std::optional<TSyncRecord> record = FState.Record(operation.Uid);
        const std::optional<TItem> task = CurrentTask(record);
        changedHere = !task || record->Changes != operation.Record.Changes;
        if (changedHere)
            return;
        TItem updated = remote;
        updated.Id = task->Id;
        updated.IdSource = task->IdSource;
        updated.DateCreation = task->DateCreation;
        updated.Pos = task->Pos;
        const std::optional<TItem> base = TaskOf(record->Synced);
        if (base && SortKey(remote) != SortKey(*base))
            updated.Pos = PlaceFor(*task, SortKey(remote));
        // The stamps of the server's copy: a later merge compares them.
        FRepository.Rewrite({}, {updated}, {});
        FState.MarkReceived(task->Id, operation.Uid, item.Href, item.ETag, item.Text);
        FTasks[task->Id] = updated;
    });
    if (changedHere)
        return false;
    Touch(operation.Record.TaskId);
    ++Summary.Received;
    return true;
}

void TRound::Merge(const TFetchedOperation& operation)
{
    const TFetchedItem& item = operation.Item;
    const TItem& remote = operation.Task;
    std::optional<TItem> local;
    TMergeResult merge;
    FRepository.Transaction([&](TSqliteConnection&) {
        const std::optional<TSyncRecord> record = FState.Record(operation.Uid);
        local = CurrentTask(record);
        if (!local)
            return;
        const std::optional<TItem> base = TaskOf(record->Synced);
        // Positions merge in sort-order units; a move here is not sent.
        TItem compared = *local;
        compared.Pos = base ? base->Pos : remote.Pos;
        merge = MergeTask(base, compared, remote);
        if (!merge.Task)
            return;
        TItem merged = *merge.Task;
        merged.Id = local->Id;
        merged.Pos = local->Pos;
        // In step with the server's item first, then the merge written over
        // it: the merge counts as a change here and goes out over that item.
        FState.MarkReceived(merged.Id, operation.Uid, item.Href, item.ETag, item.Text);
        FRepository.Update(merged);
        FTasks[merged.Id] = merged;
    });
    // Deleted here meanwhile: its tombstone meets the item next round.
    if (!local)
        return;
    ++Summary.Conflicts;
    for (const TLostValue& lost : merge.Lost) {
        const auto& text = lost.LocalLost ? urec::tradsynclostlocal : urec::tradsynclostremote;
        WriteJournal(FormatText(text.Text(), {local->Text, FieldName(lost.Field), lost.Value}));
    }
    if (!merge.Task)
        return;
    Touch(local->Id);
    ++Summary.Received;
    Send(operation.Uid, item.Href, item.ETag);
}

void TRound::DeleteLocal(const TSyncRecord& planned)
{
    bool keptHere = false;
    std::optional<TItem> task;
    FRepository.Transaction([&](TSqliteConnection&) {
        const std::optional<TSyncRecord> record = FState.Record(planned.Uid);
        task = CurrentTask(record);
        if (!task)
            return;
        // Changed here since the plan: the task stays, and goes back to the
        // server as a new item.
        keptHere = record->Changes != planned.Changes;
        if (!keptHere)
            FRepository.Delete(*task);
        FState.Forget(planned.Uid);
    });
    if (!task)
        return;
    if (keptHere) {
        WriteJournal(FormatText(urec::tradsyncrecreated.Text(), {task->Text}));
        return;
    }
    FTasks.erase(task->Id);
    Touch(task->Id);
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

void TRound::Send(const QString& uid, const QString& href, const QString& ifMatch)
{
    std::optional<TSyncRecord> record;
    std::optional<TItem> task;
    FRepository.Transaction([&](TSqliteConnection&) {
        record = FState.Record(uid);
        task = CurrentTask(record);
    });
    if (!task)
        return;
    // The item's text as last synced keeps what other programs wrote.
    const std::optional<TItem> base = TaskOf(record->Synced);
    const qint64 key = KeyToSend(task->Id, base ? std::optional(SortKey(*base)) : std::nullopt);
    task->Pos = qint32(std::clamp<qint64>(key, 1, std::numeric_limits<qint32>::max()));
    bool repeatEnded = false;
    const QByteArray text = WriteTodo(record->Synced, *task, uid, &repeatEnded);
    // Nothing the server holds would change (a neighbour of a task moved
    // here, say): the task is in step without a request.
    if (!ifMatch.isEmpty() && text == record->Synced) {
        FState.MarkSent(*record, href, record->ETag, text);
        return;
    }
    if (ifMatch.isEmpty())
        FState.MarkSending(uid, href);
    const TWriteResult result = FClient.PutTask(ItemUrl(href), text, ifMatch);
    // Changed or deleted there since it was last seen: news to take in.
    if (result.Outcome != TWriteResult::TOutcome::Done) {
        FetchAgain(href);
        return;
    }
    if (repeatEnded)
        WriteJournal(FormatText(urec::tradsyncrepeatended.Text(), {task->Text}));
    // A recurring task completed here went out as its next occurrence: to
    // do again, due later. It becomes so here in the same transaction.
    const std::optional<TItem> sent = TaskOf(text);
    if (sent && (sent->Status != task->Status || sent->DueDate != task->DueDate)) {
        FRepository.Transaction([&](TSqliteConnection&) {
            std::optional<TItem> current = FRepository.LoadTask(task->Id);
            if (!current)
                return;
            current->Status = sent->Status;
            current->DueDate = sent->DueDate;
            FRepository.Update(*current);
            // That write is no change to send.
            TSyncRecord written = *record;
            ++written.Changes;
            FState.MarkSent(written, href, result.ETag, text);
            FState.MarkWritten(href, result.ETag);
        });
        Touch(task->Id);
    } else {
        FRepository.Transaction([&](TSqliteConnection&) {
            FState.MarkSent(*record, href, result.ETag, text);
            FState.MarkWritten(href, result.ETag);
        });
    }
    ++Summary.Sent;
}

void TRound::LearnOrder(const std::vector<TSyncRecord>& records)
{
    FKeys.clear();
    FSynced.clear();
    for (const TSyncRecord& record : records) {
        if (record.TaskId != 0 && !record.Synced.isEmpty())
            FSynced.emplace(record.TaskId, record.Synced);
    }
    std::vector<const TItem*> tasks;
    for (const auto& [id, task] : FTasks)
        tasks.push_back(&task);
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const TItem* a, const TItem* b) { return a->Pos < b->Pos; });
    FOrder.clear();
    FPlaces.clear();
    for (const TItem* task : tasks) {
        FPlaces[task->Id] = FOrder.size();
        FOrder.push_back(task->Id);
    }
}

std::optional<qint64> TRound::KeyOf(qint64 taskId)
{
    if (const auto known = FKeys.find(taskId); known != FKeys.end())
        return known->second;
    std::optional<qint64> key;
    if (const auto synced = FSynced.find(taskId); synced != FSynced.end()) {
        if (const std::optional<TItem> task = TaskOf(synced->second))
            key = SortKey(*task);
    }
    FKeys.emplace(taskId, key);
    return key;
}

qint64 TRound::KeyToSend(qint64 taskId, std::optional<qint64> kept)
{
    const auto place = FPlaces.find(taskId);
    std::optional<qint64> before;
    std::optional<qint64> after;
    if (place != FPlaces.end()) {
        const auto at = FOrder.begin() + qsizetype(place->second);
        for (auto earlier = std::make_reverse_iterator(at); earlier != FOrder.rend() && !before;
             ++earlier)
            before = KeyOf(*earlier);
        for (auto later = std::next(at); later != FOrder.end() && !after; ++later)
            after = KeyOf(*later);
    }
    const bool stillBetween = kept && (!before || *before < *kept) && (!after || *kept < *after);
    const qint64 key = stillBetween ? *kept : SortOrderBetween(before, after);
    FKeys[taskId] = key;
    return key;
}

qint32 TRound::PlaceFor(const TItem& task, qint64 key)
{
    FKeys[task.Id] = key;
    std::vector<TItem*> order;
    for (auto& [id, other] : FTasks) {
        if (id != task.Id)
            order.push_back(&other);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const TItem* a, const TItem* b) { return a->Pos < b->Pos; });
    const auto keyOf = [this](const TItem* other) { return KeyOf(other->Id); };
    // Already between its neighbours here: it stays.
    std::optional<qint64> before;
    std::optional<qint64> after;
    for (const TItem* other : order) {
        if (const std::optional<qint64> otherKey = keyOf(other)) {
            if (other->Pos < task.Pos || (other->Pos == task.Pos && other->Id < task.Id))
                before = otherKey;
            else if (!after)
                after = otherKey;
        }
    }
    if ((!before || *before < key) && (!after || key < *after))
        return task.Pos;
    const auto next = std::find_if(order.begin(), order.end(), [&](const TItem* other) {
        const std::optional<qint64> otherKey = keyOf(other);
        return otherKey && *otherKey > key;
    });
    if (next == order.end())
        return order.empty() ? task.Pos : std::max(task.Pos, order.back()->Pos + 1);
    const qint32 place = (*next)->Pos;
    std::vector<TItem*> shifted;
    for (auto later = next; later != order.end(); ++later) {
        ++(*later)->Pos;
        shifted.push_back(*later);
        Touch((*later)->Id);
    }
    FRepository.UpdatePositions(shifted);
    return place;
}

void TRound::FetchAgain(const QString& href)
{
    // Once per round: an item that changes again meanwhile waits for the next.
    if (FFetchingAgain)
        return;
    FFetchingAgain = true;
    std::vector<QString> missing;
    const std::vector<TFetchedItem> fetched = Fetch({href}, missing);
    for (const TFetchedOperation& operation : PlanFetched(FState.Records(), fetched))
        Apply(operation);
    if (!missing.empty())
        Carry(PlanGone(missing));
    FFetchingAgain = false;
}

void TRound::Carry(const TRoundPlan& plan)
{
    const std::vector<TSyncRecord> records = FState.Records();
    LearnOrder(records);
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
        Send(put.Uid, put.Href, put.IfMatch);
        if (put.Recreated)
            WriteJournal(
                FormatText(urec::tradsyncrecreated.Text(), {TaskName(*record->second, {})}));
    }
    for (const TDeleteOperation& operation : plan.DeleteRemote)
        DeleteRemote(operation);
    for (const TSyncRecord& record : plan.DeleteLocal)
        DeleteLocal(record);
    for (const QString& uid : plan.Forget)
        FState.Forget(uid);
}

void TRound::Run()
{
    const QString key = FCollection.toString(QUrl::FullyEncoded);
    FState.EnterCollection(key);
    LoadTasks();
    FWritten = FState.Written();
    const std::vector<TSyncRecord> records = FState.Records();
    const TStoredCollection stored = FState.Collection(key);
    TStoredCollection next = stored;
    const bool allNew = std::all_of(records.begin(), records.end(),
                                    [](const auto& record) { return record.Href.isEmpty(); });
    const std::optional<TServerChanges> server = ServerChanges(stored, next, allNew);
    const bool localWork = std::any_of(records.begin(), records.end(), [](const auto& record) {
        return record.Dirty() || record.Tombstone();
    });
    if (server || localWork) {
        TRoundPlan plan = PlanRound(records, server.value_or(TServerChanges{}), FFolder);
        LearnOrder(records);
        if (!plan.Fetch.empty()) {
            std::vector<QString> missing;
            const std::vector<TFetchedItem> fetched = Fetch(plan.Fetch, missing);
            ApplyFetched(InSortOrder(PlanFetched(records, fetched)));
            // Listed, then gone before it could be fetched: deleted there.
            if (!missing.empty()) {
                TRoundPlan gone = PlanGone(missing);
                plan.Put.insert(plan.Put.end(), gone.Put.begin(), gone.Put.end());
                plan.DeleteLocal.insert(plan.DeleteLocal.end(), gone.DeleteLocal.begin(),
                                        gone.DeleteLocal.end());
                plan.Forget.insert(plan.Forget.end(), gone.Forget.begin(), gone.Forget.end());
            }
        }
        Carry(plan);
    }
    // The token kept and the items it takes in, together: a round cut short
    // leaves both as they were.
    FRepository.Transaction([&](TSqliteConnection&) {
        if (next.SyncToken != stored.SyncToken || next.CTag != stored.CTag)
            FState.SetCollection(key, next);
        FState.Confirm(FWritten);
    });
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
