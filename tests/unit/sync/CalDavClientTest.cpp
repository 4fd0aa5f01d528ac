/*
 * Drives the CalDAV client and the discovery of task lists against a running Radicale server. The
 * fixture starts one server for its suite, and each test builds its own client from that server's
 * user, password and root. Items a test does not delete stay on the server for the tests after it,
 * so tests use distinct item names, and the sync token test needs Groceries empty when it starts.
 * The TLS test stands apart, with a server of its own.
 */
#include "sync/CalDavClient.h"

#include "CalDavServer.h"
#include "sync/CalDavError.h"
#include "sync/Discovery.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Lines end in CRLF, as iCalendar demands. The uid and summary go in unescaped, so pass plain
// words without commas, semicolons or line breaks. DTSTAMP is fixed, so two bodies with the same
// uid differ only in their summary.
QByteArray Todo(const char* uid, const char* summary)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Notavo tests//EN\r\n"
                      "BEGIN:VTODO\r\nUID:") +
           uid + "\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:" + summary +
           "\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

QByteArray Event(const char* uid)
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Notavo tests//EN\r\n"
                      "BEGIN:VEVENT\r\nUID:") +
           uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260102T100000Z\r\n"
           "SUMMARY:Meeting\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

QStringList Names(const QList<TTaskList>& lists)
{
    QStringList names;
    for (const TTaskList& list : lists)
        names << list.DisplayName;
    // Sorted, so that comparisons do not depend on the order in which the server names its
    // collections.
    names.sort();
    return names;
}

// One Radicale for the suite: Tasks (VTODO), Groceries (VTODO, VEVENT) and
// Meetings (VEVENT).
class CalDavClient : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Server = std::make_unique<TCalDavServer>(TCalDavServer::TOptions{});
    }
    static void TearDownTestSuite() { Server.reset(); }
    // GoogleTest skips the test body after a fatal failure in SetUp, so no test talks to a server
    // that did not start.
    void SetUp() override { ASSERT_TRUE(Server->Ready()) << Server->Failure().toStdString(); }

    // The default argument is evaluated at each call, when Server already exists. A test of a
    // refused login passes another password and keeps the rest.
    static TCalDavClient Client(const QString& password = Server->Password())
    {
        return TCalDavClient({Server->User(), password, {Server->Root()}});
    }
    // Resolving works like a link in a page: against ".../Tasks/" the name "a.ics" gives
    // ".../Tasks/a.ics", while without the final slash it would replace "Tasks" itself. The list
    // address must therefore end in a slash.
    static QUrl Item(const QString& list, const QString& name)
    {
        return Server->List(list).resolved(QUrl(name));
    }

    static inline std::unique_ptr<TCalDavServer> Server;
};

TEST_F(CalDavClient, DiscoversTheListsThatTakeTasksFromTheServerAndItsHome)
{
    TCalDavClient client = Client();
    const QStringList expected{QStringLiteral("Groceries"), QStringLiteral("Tasks")};
    // The second start is the user's own collection below the root: a user "u" gives "u/". Both
    // must lead to the same two lists; Meetings drops out because it takes events only.
    for (const QUrl& start :
         {Server->Root(), Server->Root().resolved(QUrl(Server->User() + u'/'))}) {
        const QList<TTaskList> lists = DiscoverTaskLists(client, start).Lists;
        EXPECT_EQ(Names(lists), expected) << start.toString().toStdString();
        // The name found is used to look up the expected address, so this also proves that names
        // and addresses are not mixed up between lists.
        for (const TTaskList& list : lists)
            EXPECT_EQ(list.Url, Server->List(list.DisplayName))
                << list.Url.toString().toStdString();
    }
}

TEST_F(CalDavClient, CollectionGivenDirectlyIsTheOnlyList)
{
    TCalDavClient client = Client();
    const QList<TTaskList> lists =
        DiscoverTaskLists(client, Server->List(QStringLiteral("Tasks"))).Lists;
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].DisplayName, QStringLiteral("Tasks"));
    EXPECT_EQ(lists[0].Url, Server->List(QStringLiteral("Tasks")));
    // A calendar of events only takes no task.
    EXPECT_TRUE(
        DiscoverTaskLists(client, Server->List(QStringLiteral("Meetings"))).Lists.isEmpty());
}

TEST_F(CalDavClient, WellKnownAddressLeadsToTheServerRoot)
{
    TCalDavClient client = Client();
    QUrl answered;
    // Depth 0 asks about the addressed resource alone, hence the single response expected below.
    // The client follows the redirect and reports through answered the address that replied in the
    // end.
    const TMultistatus reply = client.FindProperties(
        Server->Root().resolved(QUrl(QStringLiteral(".well-known/caldav"))), 0, &answered);
    EXPECT_EQ(answered, Server->Root());
    ASSERT_EQ(reply.Responses.size(), 1);
    EXPECT_TRUE(reply.Responses[0].Properties.CurrentUserPrincipal);
}

TEST_F(CalDavClient, WrongPasswordIsRefusedAsSuch)
{
    TCalDavClient client = Client(QStringLiteral("wrong"));
    try {
        DiscoverTaskLists(client, Server->Root());
        // Reached only if nothing was thrown; without it an accepted password would let the test
        // pass.
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const ECalDavError& error) {
        EXPECT_EQ(error.Kind(), ECalDavError::TKind::Unauthorized);
        EXPECT_EQ(error.Status(), 401);
    }
}

TEST_F(CalDavClient, ConditionalWritesRefuseStaleVersions)
{
    TCalDavClient client = Client();
    const QUrl href = Item(QStringLiteral("Tasks"), QStringLiteral("conditional.ics"));
    // An empty version means "create": the write may succeed only while nothing exists at the
    // address. That is why the same call fails with a conflict further down.
    const TWriteResult created = client.PutTask(href, Todo("conditional", "First"), {});
    ASSERT_EQ(created.Outcome, TWriteResult::TOutcome::Done);
    // The update below passes this version on. If it were empty, that write would turn into
    // another create.
    ASSERT_FALSE(created.ETag.isEmpty());
    // A second "new" item at the same address, then a stale version.
    EXPECT_EQ(client.PutTask(href, Todo("conditional", "Again"), {}).Outcome,
              TWriteResult::TOutcome::Conflict);
    // Moves the item to a second version, which makes created.ETag stale. The put and the delete
    // that follow use that old version and must both be turned down.
    const TWriteResult changed = client.PutTask(href, Todo("conditional", "Second"), created.ETag);
    ASSERT_EQ(changed.Outcome, TWriteResult::TOutcome::Done);
    EXPECT_NE(changed.ETag, created.ETag);
    EXPECT_EQ(client.PutTask(href, Todo("conditional", "Lost"), created.ETag).Outcome,
              TWriteResult::TOutcome::Conflict);
    EXPECT_EQ(client.DeleteTask(href, created.ETag).Outcome, TWriteResult::TOutcome::Conflict);

    // Reads the item back to show that the refused put and delete left the text "Second" and its
    // version untouched.
    const QList<TItemData> fetched =
        client.FetchTasks(Server->List(QStringLiteral("Tasks")), {href});
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_TRUE(fetched[0].CalendarData.contains(QStringLiteral("SUMMARY:Second")));
    EXPECT_EQ(fetched[0].ETag, changed.ETag);

    EXPECT_EQ(client.DeleteTask(href, changed.ETag).Outcome, TWriteResult::TOutcome::Done);
    // The version is the last valid one, but the item no longer exists. Gone, as opposed to
    // Conflict, lets a caller tell a vanished item from a changed one.
    EXPECT_EQ(client.DeleteTask(href, changed.ETag).Outcome, TWriteResult::TOutcome::Gone);
}

TEST_F(CalDavClient, SyncTokenRoundGivesChangesAndDeletions)
{
    TCalDavClient client = Client();
    const QUrl list = Server->List(QStringLiteral("Groceries"));
    const QUrl kept = Item(QStringLiteral("Groceries"), QStringLiteral("kept.ics"));
    const QUrl removed = Item(QStringLiteral("Groceries"), QStringLiteral("removed.ics"));
    // Both items are written before the collection's state is read, so that the token in that
    // state already covers them.
    const TWriteResult keptWrite = client.PutTask(kept, Todo("kept", "Bread"), {});
    const TWriteResult removedWrite = client.PutTask(removed, Todo("removed", "Milk"), {});

    // A collection with a sync token is not asked its ctag as well.
    const TCollectionState before = client.CollectionState(list);
    EXPECT_TRUE(before.CTag.isEmpty());
    ASSERT_FALSE(before.SyncToken.isEmpty());
    // Asked for separately, since the state above leaves it empty; it serves below as a second
    // sign that the list changed.
    const QString ctagBefore = client.CTag(list);
    EXPECT_FALSE(ctagBefore.isEmpty());
    // An empty token asks for the full content, so both items count as changed. The count of 2
    // holds only while no earlier test leaves an item in Groceries; a new test that does so
    // belongs after this one or must clean up.
    const TCollectionChanges first = client.SyncCollection(list, {});
    EXPECT_FALSE(first.TokenRefused);
    EXPECT_EQ(first.SyncToken, before.SyncToken);
    EXPECT_EQ(first.Changed.size(), 2);

    const QUrl added = Item(QStringLiteral("Groceries"), QStringLiteral("added.ics"));
    const TWriteResult addedWrite = client.PutTask(added, Todo("added", "Eggs"), {});
    // Since first.SyncToken there is now one addition and one deletion. The item kept.ics did not
    // change, so it must be absent from the next round, which leaves exactly one entry in Changed
    // and one in Deleted.
    ASSERT_EQ(client.DeleteTask(removed, removedWrite.ETag).Outcome, TWriteResult::TOutcome::Done);
    const TCollectionChanges next = client.SyncCollection(list, first.SyncToken);
    ASSERT_EQ(next.Changed.size(), 1);
    EXPECT_EQ(next.Changed[0].Href, added);
    EXPECT_EQ(next.Changed[0].ETag, addedWrite.ETag);
    EXPECT_EQ(next.Deleted, QList<QUrl>{removed});
    EXPECT_NE(next.SyncToken, first.SyncToken);
    EXPECT_EQ(client.CollectionState(list).SyncToken, next.SyncToken);
    EXPECT_NE(client.CTag(list), ctagBefore);

    // Nothing since: an empty round under the same token.
    const TCollectionChanges quiet = client.SyncCollection(list, next.SyncToken);
    EXPECT_TRUE(quiet.Changed.isEmpty() && quiet.Deleted.isEmpty());
    EXPECT_EQ(quiet.SyncToken, next.SyncToken);
    // A token the server does not know is reported as a flag and not thrown, so the caller can
    // start again with an empty token.
    EXPECT_TRUE(client.SyncCollection(list, QStringLiteral("http://radicale.org/ns/sync/unknown"))
                    .TokenRefused);
    EXPECT_EQ(keptWrite.Outcome, TWriteResult::TOutcome::Done);
}

TEST_F(CalDavClient, CalendarQueryListsTasksOnlyAndMultigetFetchesThem)
{
    TCalDavClient client = Client();
    const QUrl list = Server->List(QStringLiteral("Groceries"));
    const QUrl todo = Item(QStringLiteral("Groceries"), QStringLiteral("query-todo.ics"));
    const QUrl event = Item(QStringLiteral("Groceries"), QStringLiteral("query-event.ics"));
    const TWriteResult todoWrite = client.PutTask(todo, Todo("query-todo", "Apples"), {});
    ASSERT_EQ(client.PutTask(event, Event("query-event"), {}).Outcome,
              TWriteResult::TOutcome::Done);

    // Groceries may hold items of other tests, so the checks look for the two addresses and do not
    // count entries.
    const QList<TItemVersion> listed = client.ListTasks(list);
    QList<QUrl> hrefs;
    for (const TItemVersion& item : listed)
        hrefs << item.Href;
    EXPECT_TRUE(hrefs.contains(todo));
    EXPECT_FALSE(hrefs.contains(event));
    for (const TItemVersion& item : listed) {
        if (item.Href == todo) {
            EXPECT_EQ(item.ETag, todoWrite.ETag);
        }
    }

    const QUrl missing = Item(QStringLiteral("Groceries"), QStringLiteral("never-there.ics"));
    // An address without an item is left out of the result and does not fail the call. Two are
    // asked for and one comes back, so callers must match results by Href and not by position.
    const QList<TItemData> fetched = client.FetchTasks(list, {todo, missing});
    ASSERT_EQ(fetched.size(), 1);
    EXPECT_EQ(fetched[0].Href, todo);
    EXPECT_EQ(fetched[0].ETag, todoWrite.ETag);
    EXPECT_TRUE(fetched[0].CalendarData.contains(QStringLiteral("SUMMARY:Apples")));
    // An empty selection must yield nothing; it must not be taken as a request for the whole list.
    EXPECT_TRUE(client.FetchTasks(list, {}).isEmpty());
}

TEST(CalDavClientTls, DiscoversOverHttpsWithTheTestAuthorityOnly)
{
    const TCalDavServer server({true, {QStringLiteral("Tasks:VTODO")}});
    ASSERT_TRUE(server.Ready()) << server.Failure().toStdString();
    ASSERT_EQ(server.Root().scheme(), QStringLiteral("https"));
    // The server's own authority file is the one difference between this client and systemStore
    // below; user, password and origin are the same.
    TCalDavClient trusting({server.User(), server.Password(), {server.Root()}, server.CaFile()});
    const QList<TTaskList> lists = DiscoverTaskLists(trusting, server.Root()).Lists;
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].Url, server.List(QStringLiteral("Tasks")));

    TCalDavClient systemStore({server.User(), server.Password(), {server.Root()}});
    try {
        DiscoverTaskLists(systemStore, server.Root());
        ADD_FAILURE() << "an unknown authority was trusted";
    } catch (const ECalDavError& error) {
        // The connection fails at the certificate check, before any HTTP reply exists, so the kind
        // is Network and not Unauthorized.
        EXPECT_EQ(error.Kind(), ECalDavError::TKind::Network);
    }
}

} // namespace
