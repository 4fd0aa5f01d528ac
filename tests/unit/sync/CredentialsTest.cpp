/*
 * Checks where an account's password may travel when replies point to other servers. Account lists
 * the origins that may receive it, and the tests then use a bare transfer, the client or the
 * discovery. The proof lies in the servers' request logs, whose entries read "METHOD path yes" or
 * "METHOD path no", the last word telling whether credentials came along. One set of servers runs
 * for the suite and the logs are emptied before each test, so the entries a test reads are its
 * own.
 */
#include "ElsewhereServer.h"
#include "sync/CalDavClient.h"
#include "sync/CalDavError.h"
#include "sync/Discovery.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The server the user gives, and two others its replies may lead to: plain
// http on another loopback address, and https under another origin.
class Credentials : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Server = std::make_unique<TElsewhereServer>(); }
    static void TearDownTestSuite() { Server.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(FServer.Ready()) << FServer.Failure().toStdString();
        FServer.ForgetRequests();
    }

    // The credentials go to the given server, and to the https one when the
    // user accepted it.
    THttpAccount Account(bool tlsAccepted) const
    {
        QList<QUrl> origins{OriginOf(FServer.Given())};
        if (tlsAccepted)
            origins << OriginOf(FServer.Tls());
        // The authority file is passed in both cases, so when the https server is not asked, the
        // cause is the missing acceptance and not its certificate.
        return {QStringLiteral("alice"), QStringLiteral("secret"), origins, FServer.CaFile()};
    }

    // Runs request and returns the message of its ECalDavError. An error of another kind marks the
    // test as failed but still returns its message; without an error the test fails and the result
    // is empty. Other exception types pass through.
    static QString FailureOf(const std::function<void()>& request,
                             ECalDavError::TKind expected = ECalDavError::TKind::Refused)
    {
        try {
            request();
        } catch (const ECalDavError& error) {
            EXPECT_EQ(error.Kind(), expected) << error.what();
            return QString::fromUtf8(error.what());
        }
        ADD_FAILURE() << "no failure";
        return {};
    }

    static inline std::unique_ptr<TElsewhereServer> Server;
    // GoogleTest creates a new fixture object for each test, after SetUpTestSuite has filled
    // Server, so the pointer is valid when this reference is bound.
    const TElsewhereServer& FServer = *Server;
};

TEST_F(Credentials, GoOnlyWithRequestsToTheAccountsOrigins)
{
    // Server chooses both the address to ask and the log to read; Authorization is the last word
    // expected in the log entry.
    const struct
    {
        const char* Server;
        const char* Method;
        bool TlsAccepted;
        const char* Authorization;
    } cases[] = {
        {"given", "PROPFIND", false, "yes"},
        {"given", "PUT", false, "yes"},
        // An address a reply names on another loopback address or another origin.
        {"plain", "PROPFIND", false, "no"},
        {"plain", "PUT", true, "no"},
        {"plain", "DELETE", true, "no"},
        {"tls", "REPORT", false, "no"},
        {"tls", "PUT", false, "no"},
        // The https server the user accepted.
        {"tls", "REPORT", true, "yes"},
        {"tls", "DELETE", true, "yes"},
    };
    for (const auto& test : cases) {
        const QString name = QString::fromUtf8(test.Server);
        const QString path = QStringLiteral("cal/tasks/");
        const QUrl url = name == QLatin1String("given")   ? FServer.Given(path)
                         : name == QLatin1String("plain") ? FServer.Plain(path)
                                                          : FServer.Tls(path);
        THttpTransfer transfer(Account(test.TlsAccepted));
        // The reply is ignored, since its status does not matter here: what counts is what the
        // server logged.
        transfer.Perform({test.Method, url, {}, "x"});
        const QStringList requests = FServer.Requests(name);
        // The log grows from case to case, so the last entry belongs to this one. For the fourth
        // case it must read "PUT /cal/tasks/ no". An empty log is compared as an empty string,
        // because last() must not be called on an empty list.
        EXPECT_EQ(requests.isEmpty() ? QString() : requests.last(),
                  QString::fromUtf8(test.Method) + QStringLiteral(" /cal/tasks/ ") +
                      QString::fromUtf8(test.Authorization))
            << test.Server << ' ' << test.Method;
    }
}

TEST_F(Credentials, RedirectToAnotherServerIsNotFollowed)
{
    for (const char* redirect : {"to-plain/cal/tasks/", "to-tls/cal/tasks/"}) {
        // The https server is accepted here, yet a redirect to it is refused as well: acceptance
        // covers addresses asked for directly, not redirects from another server.
        TCalDavClient client(Account(true));
        const QUrl start = FServer.Given(QString::fromUtf8(redirect));
        // A property request, a discovery and a write must all stop at the redirect with Refused,
        // the kind FailureOf expects by default.
        FailureOf([&] { client.FindProperties(start, 0); });
        FailureOf([&] { DiscoverTaskLists(client, start); });
        FailureOf([&] { client.PutTask(start, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", {}); });
    }
    EXPECT_EQ(FServer.Requests(QStringLiteral("plain")), QStringList());
    EXPECT_EQ(FServer.Requests(QStringLiteral("tls")), QStringList());
}

TEST_F(Credentials, DiscoveryAsksNoServerTheUserDidNotAccept)
{
    TCalDavClient client(Account(false));
    // A home or a principal on another https server: named, not asked.
    for (const char* start : {"home-on-tls/", "principal-on-tls/"}) {
        const TDiscovery found = DiscoverTaskLists(client, FServer.Given(QString::fromUtf8(start)));
        EXPECT_TRUE(found.Lists.isEmpty()) << start;
        // An https server that was not accepted is no error: the discovery ends without lists and
        // hands its origin to the caller. Plain http, tested below, throws instead.
        EXPECT_EQ(found.OtherServer, OriginOf(FServer.Tls())) << start;
    }
    EXPECT_EQ(FServer.Requests(QStringLiteral("tls")), QStringList());

    // Plain http to another host is refused outright, loopback or not.
    const QString refusal = FailureOf(
        [&] { DiscoverTaskLists(client, FServer.Given(QStringLiteral("home-on-plain/"))); });
    EXPECT_EQ(refusal, FormatText(urec::tradsyncotherplain.Text(),
                                  {FServer.Plain(QStringLiteral("cal/")).toString()}));
    // Accepting the https server must not loosen the rule for plain http, so the same start is
    // refused again.
    TCalDavClient accepting(Account(true));
    FailureOf(
        [&] { DiscoverTaskLists(accepting, FServer.Given(QStringLiteral("home-on-plain/"))); });
    // A calendar that names itself on another server is not taken for the address.
    EXPECT_TRUE(
        DiscoverTaskLists(client, FServer.Given(QStringLiteral("list-on-plain/"))).Lists.isEmpty());
    EXPECT_EQ(FServer.Requests(QStringLiteral("plain")), QStringList());
}

TEST_F(Credentials, AcceptedServerGivesItsListsOnly)
{
    TCalDavClient client(Account(true));
    for (const char* start : {"home-on-tls/", "principal-on-tls/"}) {
        const TDiscovery found = DiscoverTaskLists(client, FServer.Given(QString::fromUtf8(start)));
        // Once accepted, the server is no longer reported as another one, and its list is returned
        // instead.
        EXPECT_TRUE(found.OtherServer.isEmpty()) << start;
        // The home also names a list on the plain server: left out.
        ASSERT_EQ(found.Lists.size(), 1) << start;
        EXPECT_EQ(found.Lists[0].Url, FServer.Tls(QStringLiteral("cal/tasks/")));
        EXPECT_EQ(found.Lists[0].DisplayName, QStringLiteral("Tasks"));
    }
    for (const QString& request : FServer.Requests(QStringLiteral("tls")))
        EXPECT_TRUE(request.endsWith(QLatin1String(" yes"))) << request.toStdString();
    EXPECT_EQ(FServer.Requests(QStringLiteral("plain")), QStringList());
}

TEST_F(Credentials, StalledServerIsSaidToHaveStoppedAnswering)
{
    THttpAccount account = Account(false);
    // One second keeps the test short and is also the "1" expected in the message, which gives the
    // time in seconds. It has to be set before the transfer is built from the account.
    account.IdleTimeoutMs = 1000;
    THttpTransfer transfer(account);
    const QUrl stall = FServer.Given(QStringLiteral("stall"));
    // A stall counts as a network failure, so the kind is passed explicitly in place of the
    // default Refused.
    EXPECT_EQ(FailureOf(
                  [&] {
                      transfer.Perform({"PROPFIND", stall});
                  },
                  ECalDavError::TKind::Network),
              FormatText(urec::tradsyncstalled.Text(), {stall.toString(), QStringLiteral("1")}));
}

} // namespace
