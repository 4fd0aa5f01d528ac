/*
 * Runs sync rounds of an account, and saves and rereads its settings, to check which server gets
 * its credentials. The fixture points the account at the given server and stores its password; a
 * test then picks the list address and the accepted list server, and checks the summary, the
 * server's request log or the origins computed from the account. Url and User are the key of the
 * stored password, so they must keep their values from SetUp until TearDown clears it.
 */
#include "sync/AccountRound.h"

#include "../store/TestDatabase.h"
#include "ElsewhereServer.h"
#include "platform/SecretStore.h"
#include "store/ItemRepository.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <gtest/gtest.h>

namespace {

// Rounds of an account set up with the given server, the password in a
// private Secret Service.
class AccountRound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FServer.Ready()) << FServer.Failure().toStdString();
        FAccount.Url = FServer.Given().toString();
        FAccount.User = QStringLiteral("alice");
        Platform::StorePassword(FAccount.Url, FAccount.User, QStringLiteral("secret"));
    }
    void TearDown() override { Platform::ClearPassword(FAccount.Url, FAccount.User); }

    TElsewhereServer FServer;
    TTestDatabase FDatabase;
    // Members are initialised in declaration order, so FDatabase has to stay above: its
    // constructor creates the file whose path is passed here.
    TItemRepository FRepository{FDatabase.Path()};
    TSyncAccount FAccount;
};

TEST_F(AccountRound, ListOnAServerNotAcceptedGetsNoRequest)
{
    // A list address kept from elsewhere (a redirect, an edited file), with
    // or without a plain http server named as accepted: never trusted.
    const QUrl list = FServer.Plain(QStringLiteral("cal/tasks/"));
    // The empty string means no server was accepted, the second value names the plain server's own
    // origin. Both must end in the same error, so accepting a server does not lift the ban on
    // plain http.
    for (const QString& listServer : {QString(), OriginOf(list).toString()}) {
        FAccount.List = list.toString();
        FAccount.ListServer = listServer;
        const TSyncSummary summary = RunAccountRound(FAccount, FRepository);
        EXPECT_EQ(summary.Error,
                  FormatText(urec::tradsyncnotaccepted.Text(), {list.toString(), FAccount.Url}));
    }
    EXPECT_EQ(FServer.Requests(QStringLiteral("plain")), QStringList());
}

TEST_F(AccountRound, ListOnTheGivenServerGetsTheCredentialsWithEveryRequest)
{
    FAccount.List = FServer.Given(QStringLiteral("cal/tasks/")).toString();
    const TSyncSummary summary = RunAccountRound(FAccount, FRepository);
    EXPECT_TRUE(summary.Succeeded()) << summary.Error.toStdString();
    const QStringList requests = FServer.Requests(QStringLiteral("given"));
    // An empty log would let the loop below pass without checking a single request.
    ASSERT_FALSE(requests.isEmpty());
    for (const QString& request : requests)
        EXPECT_TRUE(request.endsWith(QLatin1String(" yes"))) << request.toStdString();
}

TEST_F(AccountRound, NewSetUpTakesBackTheServerAcceptedBefore)
{
    const QString config = FDatabase.Folder() + QStringLiteral("/config.ini");
    FAccount.List = FServer.Tls(QStringLiteral("cal/tasks/")).toString();
    FAccount.ListName = QStringLiteral("Tasks");
    FAccount.ListServer = OriginOf(FServer.Tls()).toString();
    SaveSyncAccount(config, FAccount, QStringLiteral("secret"));
    const TSyncAccount accepted = ReadSyncAccount(config);
    EXPECT_EQ(accepted.ListName, QStringLiteral("Tasks"));
    EXPECT_EQ(CredentialOrigins(accepted),
              (QList<QUrl>{OriginOf(FServer.Given()), OriginOf(FServer.Tls())}));

    // The same account with its list on the given server: the other server
    // receives nothing any more.
    FAccount.List = FServer.Given(QStringLiteral("cal/tasks/")).toString();
    // The file still holds the origin from the first save. Rereading it shows that saving an empty
    // ListServer replaces the old value.
    FAccount.ListServer.clear();
    SaveSyncAccount(config, FAccount, QStringLiteral("secret"));
    const TSyncAccount given = ReadSyncAccount(config);
    EXPECT_TRUE(given.ListServer.isEmpty());
    EXPECT_EQ(CredentialOrigins(given), QList<QUrl>{OriginOf(FServer.Given())});
}

} // namespace
