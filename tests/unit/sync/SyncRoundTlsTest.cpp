/*
 * Runs whole sync rounds between a task database and a local CalDAV server over HTTPS, and checks
 * what arrives on each side. The server starts with one task and the local database with another,
 * so a complete round receives one and sends one. The certificate file handed to the client
 * decides the outcome: with the server's own the round goes through, with an empty path it is
 * refused, and both the tasks and the sync state stay as they were.
 */
#include "../store/TestDatabase.h"
#include "CalDavServer.h"
#include "TempAppData.h"
#include "store/ItemList.h"
#include "store/ItemRepository.h"
#include "sync/SyncRound.h"
#include "sync/SyncState.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A round over HTTPS: Radicale with a certificate from a test authority made
// for this run, which only a client given its certificate trusts.
class SyncRoundTls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FServer.Ready()) << FServer.Failure().toStdString();
        ASSERT_TRUE(FServer.StoreTasks(QStringLiteral("Tasks"), 1));
        FRepository = std::make_unique<TItemRepository>(FDatabase.Path());
        TItem task;
        task.Text = QStringLiteral("Sent over TLS");
        task.Status = 1;
        FRepository->Insert(task);
    }

    QUrl List() const { return FServer.List(QStringLiteral("Tasks")); }

    // Each call builds its own client, so one test can run a round with one caFile and then
    // another with a different one.
    TSyncSummary Round(TItemRepository& repository, const QString& caFile)
    {
        TCalDavClient client({FServer.User(), FServer.Password(), {FServer.Root()}, caFile});
        return RunSyncRound(client, repository, List());
    }

    static QStringList Texts(TItemRepository& repository)
    {
        TItemList tasks;
        repository.Load(tasks);
        QStringList texts;
        for (const TItem* task : tasks)
            texts << task->Text;
        // Sorted, so that the expected lists don't depend on the order in which the repository
        // loads; "Sent over TLS" comes before "Task 1".
        texts.sort();
        return texts;
    }

    // What the sync state holds: every record's UID, href, ETag and changes,
    // and the collection's token and ctag.
    QStringList State()
    {
        // Reads the state through the same repository as the rounds; two lists taken at different
        // times differ if a record is added, dropped or altered.
        TSyncState state(*FRepository);
        QStringList rows;
        for (const TSyncRecord& record : state.Records())
            rows << QStringList{record.Uid, record.Href, record.ETag,
                                QString::number(record.Changes)}
                        .join(u' ');
        const TStoredCollection collection = state.Collection(List().toString(QUrl::FullyEncoded));
        rows << collection.SyncToken + u' ' + collection.CTag;
        return rows;
    }

    TempAppData FAppData;
    TCalDavServer FServer{{true, {QStringLiteral("Tasks:VTODO")}}};
    TTestDatabase FDatabase;
    // Declared after FDatabase, whose path it is opened with, so it is destroyed first.
    std::unique_ptr<TItemRepository> FRepository;
};

TEST_F(SyncRoundTls, ARoundTrustingTheServersAuthorityReceivesAndSends)
{
    // With a plain http address the round could succeed without any TLS.
    ASSERT_EQ(List().scheme(), QStringLiteral("https"));
    const TSyncSummary summary = Round(*FRepository, FServer.CaFile());
    ASSERT_TRUE(summary.Succeeded()) << summary.Error.toStdString();
    EXPECT_EQ(summary.Received, 1);
    EXPECT_EQ(summary.Sent, 1);
    const QStringList both{QStringLiteral("Sent over TLS"), QStringLiteral("Task 1")};
    EXPECT_EQ(Texts(*FRepository), both);

    // A second database, also over TLS, finds the task sent on the server.
    const TTestDatabase other;
    // Starts empty, so it receives both tasks: the server's own and the one sent by the first
    // round.
    TItemRepository otherRepository(other.Path());
    EXPECT_EQ(Round(otherRepository, FServer.CaFile()).Received, 2);
    EXPECT_EQ(Texts(otherRepository), both);
}

TEST_F(SyncRoundTls, TheSystemsAuthoritiesRefuseTheCertificateAndNothingChangesHere)
{
    const QStringList state = State();
    const TSyncSummary refused = Round(*FRepository, QString());
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_FALSE(refused.Unauthorized);
    EXPECT_TRUE(refused.Error.contains(QStringLiteral("certificate"), Qt::CaseInsensitive))
        << refused.Error.toStdString();
    EXPECT_EQ(refused.Received + refused.Sent + refused.Conflicts, 0);
    EXPECT_EQ(Texts(*FRepository), QStringList{QStringLiteral("Sent over TLS")});
    EXPECT_EQ(State(), state);

    // Trusted, the same round then does all of its work.
    const TSyncSummary trusted = Round(*FRepository, FServer.CaFile());
    ASSERT_TRUE(trusted.Succeeded()) << trusted.Error.toStdString();
    EXPECT_EQ(trusted.Received, 1);
    EXPECT_EQ(trusted.Sent, 1);
}

} // namespace
