// The plan of a sync round from the sync state and the server's listing,
// and what becomes of the items fetched.
#include "sync/SyncPlan.h"

#include "../store/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// A task's record; taskId 0 makes a tombstone.
TSyncRecord Record(const char* uid, qint64 taskId, const char* href, const char* etag,
                   qint64 changes)
{
    TSyncRecord record;
    record.Uid = QString::fromUtf8(uid);
    record.TaskId = taskId;
    record.Href = QString::fromUtf8(href);
    record.ETag = QString::fromUtf8(etag);
    record.Changes = changes;
    return record;
}

// Flattens a plan into text so a case can compare a whole round with one list of lines. The groups
// come in a fixed order: fetches, puts, deletions there, deletions here, forgotten uids. Within a
// group the plan's own order stays, so a case has to list its lines the same way.
QStringList Summary(const TRoundPlan& plan)
{
    QStringList lines;
    for (const QString& href : plan.Fetch)
        lines.append("fetch " + href);
    // An empty IfMatch decides first: only then does Recreated choose between "recreate" and
    // "create". A put with an etag reads, for example, "put a /cal/tasks/a.ics if e1", whatever
    // Recreated says.
    for (const TPutOperation& put : plan.Put)
        lines.append((put.IfMatch.isEmpty() ? put.Recreated ? "recreate " : "create " : "put ") +
                     put.Uid + " " + put.Href +
                     (put.IfMatch.isEmpty() ? QString() : " if " + put.IfMatch));
    for (const TDeleteOperation& remove : plan.DeleteRemote)
        lines.append("delete " + remove.Uid + " " + remove.Href + " if " + remove.IfMatch);
    for (const TSyncRecord& record : plan.DeleteLocal)
        lines.append("delete here " + record.Uid);
    for (const QString& uid : plan.Forget)
        lines.append("forget " + uid);
    return lines;
}

// One row of the table below: the records kept here and the server's answer go in, the lines of
// Summary are expected out.
struct TRoundCase
{
    const char* Name;
    std::vector<TSyncRecord> Records;
    // Filled by position: pairs of href and etag for items present or changed, then the hrefs
    // deleted, then whether this is a full listing. Only in a full listing does an item's absence
    // mean that it was deleted.
    TServerChanges Server;
    QStringList Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TRoundCase. It makes a failing case show its name rather than the bytes of the struct.
void PrintTo(const TRoundCase& c, std::ostream* out)
{
    *out << c.Name;
}

class SyncRound : public testing::TestWithParam<TRoundCase>
{
};

TEST_P(SyncRound, PlansTheOperations)
{
    EXPECT_EQ(Summary(PlanRound(GetParam().Records, GetParam().Server, "/cal/tasks/")),
              GetParam().Expected);
}

// The three states of one task share uid, href and etag "e1", so the cases differ only in which
// side changed. Zero changes means there is nothing to send.
const TSyncRecord InStep = Record("a", 1, "/cal/tasks/a.ics", "e1", 0);
const TSyncRecord Edited = Record("a", 1, "/cal/tasks/a.ics", "e1", 2);
// The tombstone keeps href and etag, as the deletion sent to the server names both: "delete a
// /cal/tasks/a.ics if e1".
const TSyncRecord Deleted = Record("a", 0, "/cal/tasks/a.ics", "e1", 1);
// Empty but not a full listing, so a record it doesn't mention is in step, not deleted.
const TServerChanges NoChange{};
// The etag differs from the "e1" on record, which is what marks the item as changed; the same etag
// in a full listing plans nothing.
const TServerChanges ChangedThere{{{"/cal/tasks/a.ics", "e2"}}, {}, false};
const TServerChanges DeletedThere{{}, {"/cal/tasks/a.ics"}, false};

// When both sides changed, the plan only fetches; the merge is decided later, by PlanFetched. In
// the percent-encoded case "%73" is "s", so "/cal/task%73/" is the collection "/cal/tasks/": "a"
// stays in step and "c", absent from the full listing, is deleted here. Compared as plain text,
// the paths would look like another collection's.
INSTANTIATE_TEST_SUITE_P(
    Cases, SyncRound,
    testing::Values(
        // Local tasks go up, server items come down; nothing is deleted.
        TRoundCase{"FirstSync",
                   {Record("a", 1, "", "", 1), Record("b", 2, "", "", 1)},
                   {{{"/cal/tasks/x.ics", "e1"}, {"/cal/tasks/y.ics", "e2"}}, {}, true},
                   {"fetch /cal/tasks/x.ics", "fetch /cal/tasks/y.ics", "create a /cal/tasks/a.ics",
                    "create b /cal/tasks/b.ics"}},
        TRoundCase{"NothingChanged", {InStep}, NoChange, {}},
        TRoundCase{
            "NothingChangedFullListing", {InStep}, {{{"/cal/tasks/a.ics", "e1"}}, {}, true}, {}},
        TRoundCase{"ChangedHere", {Edited}, NoChange, {"put a /cal/tasks/a.ics if e1"}},
        TRoundCase{"DeletedHere", {Deleted}, NoChange, {"delete a /cal/tasks/a.ics if e1"}},
        TRoundCase{"ChangedThere", {InStep}, ChangedThere, {"fetch /cal/tasks/a.ics"}},
        TRoundCase{"ChangedOnBothSides", {Edited}, ChangedThere, {"fetch /cal/tasks/a.ics"}},
        TRoundCase{"DeletedHereChangedThere", {Deleted}, ChangedThere, {"fetch /cal/tasks/a.ics"}},
        TRoundCase{"DeletedThere", {InStep}, DeletedThere, {"delete here a"}},
        TRoundCase{
            "DeletedThereChangedHere", {Edited}, DeletedThere, {"recreate a /cal/tasks/a.ics"}},
        TRoundCase{"DeletedOnBothSides", {Deleted}, DeletedThere, {"forget a"}},
        TRoundCase{"MissingFromAFullListing",
                   {InStep, Record("b", 2, "/cal/tasks/b.ics", "e1", 0)},
                   {{{"/cal/tasks/b.ics", "e1"}}, {}, true},
                   {"delete here a"}},
        // A kill after the PUT, before its answer was recorded.
        TRoundCase{"SentWithoutAnswer",
                   {Record("a", 1, "/cal/tasks/a.ics", "", 1)},
                   NoChange,
                   {"fetch /cal/tasks/a.ics"}},
        TRoundCase{"AnItemAtTheTasksOwnHref",
                   {Record("a", 1, "", "", 1)},
                   {{{"/cal/tasks/a.ics", "e1"}}, {}, true},
                   {"fetch /cal/tasks/a.ics"}},
        // Sync set up with another collection: nothing of the old one is
        // deleted here or there, the tasks go to the new one.
        TRoundCase{"ItemsOfAnotherCollection",
                   {Record("a", 1, "/old/list/a.ics", "e1", 0),
                    Record("b", 0, "/old/list/b.ics", "e1", 1)},
                   {{}, {}, true},
                   {"create a /cal/tasks/a.ics", "forget b"}},
        // The server may spell its collection's path percent-encoded.
        TRoundCase{"ACollectionPathPercentEncoded",
                   {Record("a", 1, "/cal/task%73/a.ics", "e1", 0),
                    Record("c", 1, "/cal/task%73/c.ics", "e1", 0)},
                   {{{"/cal/task%73/a.ics", "e1"}}, {}, true},
                   {"delete here c"}},
        TRoundCase{
            "AnUnknownDeletionIsPassedOver", {InStep}, {{}, {"/cal/tasks/z.ics"}, false}, {}}));

TEST(SyncRound, NamesNewItemsAfterTheirUid)
{
    // A missing final slash is added. The slash inside the uid has to become %2F, or it would
    // start another path segment; "ü" becomes its two UTF-8 bytes, %C3%BC.
    EXPECT_EQ(NewItemHref("/cal/tasks", QString::fromUtf8("a b/ü@x")),
              "/cal/tasks/a%20b%2F%C3%BC%40x.ics");
    EXPECT_EQ(NewItemHref("/cal/tasks/", "notavo-3-12"), "/cal/tasks/notavo-3-12.ics");
}

// A minimal task item whose etag "e9" differs from the "e1" of the records it is matched with.
TFetchedItem Fetched(const char* href, const char* uid)
{
    return {QString::fromUtf8(href), QStringLiteral("e9"),
            QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:") + uid +
                "\r\nSUMMARY:x\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"};
}

TEST(SyncFetched, DecidesWhatEachItemBecomes)
{
    // One record per outcome: no changes gives an update, a change gives a merge, a tombstone
    // gives an add. "unsent" has no href yet, so only its UID can match it to an item.
    const std::vector<TSyncRecord> records{
        Record("clean", 1, "/c/clean.ics", "e1", 0), Record("edited", 2, "/c/edited.ics", "e1", 1),
        Record("gone", 0, "/c/gone.ics", "e1", 1), Record("unsent", 4, "", "", 1)};
    // Eight items give seven operations, in this order: the event holds no task and is dropped.
    // "copy" and "new-again" repeat UIDs used by earlier items at other hrefs.
    const std::vector<TFetchedItem> fetched{
        Fetched("/c/clean.ics", "clean"),
        Fetched("/c/edited.ics", "edited"),
        Fetched("/c/gone.ics", "gone"),
        Fetched("/c/new.ics", "new"),
        Fetched("/c/other.ics", "unsent"),
        Fetched("/c/copy.ics", "clean"),
        Fetched("/c/new-again.ics", "new"),
        {"/c/event.ics", "e1",
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:ev\r\nEND:VEVENT\r\n"
         "END:VCALENDAR\r\n"}};
    const std::vector<TFetchedOperation> operations = PlanFetched(records, fetched);

    // Indexed by the value of the action, so the order here has to follow that of TFetchedAction.
    const char* const names[] = {"add", "update", "merge"};
    QStringList summary;
    for (const TFetchedOperation& operation : operations)
        summary.append(QString::fromLatin1(names[int(operation.Action)]) + " " +
                       operation.Item.Href + " " + operation.Uid + " " +
                       QString::number(operation.Record.TaskId) +
                       (operation.DuplicateUid ? " duplicate" : ""));
    // A second item with a UID met already stays, under a key of its own.
    EXPECT_EQ(summary, QStringList({"update /c/clean.ics clean 1", "merge /c/edited.ics edited 2",
                                    "add /c/gone.ics gone 0", "add /c/new.ics new 0",
                                    "merge /c/other.ics unsent 4",
                                    "add /c/copy.ics clean /c/copy.ics 0 duplicate",
                                    "add /c/new-again.ics new /c/new-again.ics 0 duplicate"}));
    // The tombstone comes with the item that brings its task back.
    EXPECT_EQ(operations[2].Record.Uid, "gone");
    // A new item has task id 0 just as a tombstone's has, so the empty uid is what tells the two
    // apart.
    EXPECT_TRUE(operations[3].Record.Uid.isEmpty());

    // Fetched again in the next round, each item finds its own task.
    std::vector<TSyncRecord> after;
    // Stands in for the state saved after the round: each operation's key, href and new etag, with
    // no local changes. A duplicate's key is its UID, a space and its href, such as "clean
    // /c/copy.ics".
    for (const TFetchedOperation& operation : operations)
        after.push_back(Record(operation.Uid.toUtf8().constData(), 9,
                               operation.Item.Href.toUtf8().constData(), "e9", 0));
    for (const TFetchedOperation& operation : PlanFetched(after, fetched)) {
        // An add here would mean that the same item makes another task each time it is fetched.
        EXPECT_EQ(operation.Action, TFetchedAction::UpdateLocal)
            << operation.Item.Href.toStdString();
        EXPECT_FALSE(operation.DuplicateUid);
    }
}

} // namespace
