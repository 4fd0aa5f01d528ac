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
    TItemRepository FRepository{FDatabase.Path()};
    TSyncAccount FAccount;
};

TEST_F(AccountRound, ListOnAServerNotAcceptedGetsNoRequest)
{
    // A list address kept from elsewhere (a redirect, an edited file), with
    // or without a plain http server named as accepted: never trusted.
    const QUrl list = FServer.Plain(QStringLiteral("cal/tasks/"));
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
    ASSERT_FALSE(requests.isEmpty());
    for (const QString& request : requests)
        EXPECT_TRUE(request.endsWith(QLatin1String(" yes"))) << request.toStdString();
}

} // namespace
