/*
 * Checks which addresses may be asked at all, then the transfer itself against a local server. The
 * address tests are plain tables and need no server. The others send requests through Get, or
 * build their own transfer to add headers or to leave out the test authority, and they read
 * failures as error kinds through FailureOf. One server runs for the suite and serves the file
 * written when it starts.
 */
#include "sync/HttpTransfer.h"

#include "VersionServer.h"
#include "sync/CalDavError.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(HttpAddress, PlainHttpOnlyToLoopback)
{
    // In this table https may go to a named host or an address, http to loopback hosts alone, and
    // other schemes nowhere. User information in the address rules it out even over https, and so
    // does a missing scheme. "localhost.example" merely begins like the loopback name and is a
    // different host.
    const struct
    {
        const char* Url;
        bool Allowed;
    } cases[] = {
        {"https://dav.example/cal/", true},   {"https://127.0.0.1:8443/", true},
        {"http://127.0.0.1:5232/", true},     {"http://127.1.2.3/", true},
        {"http://localhost:5232/x/", true},   {"http://LOCALHOST/", true},
        {"http://[::1]:5232/", true},         {"http://dav.example/", false},
        {"http://192.168.1.10:5232/", false}, {"http://localhost.example/", false},
        {"http://[::ffff:10.0.0.1]/", false}, {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},        {"https://user:pw@dav.example/", false},
        {"dav.example/cal", false},           {"", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(IsAllowedAddress(QUrl(QString::fromUtf8(test.Url))), test.Allowed) << test.Url;
}

TEST(HttpAddress, LoopbackHostsInTheirForms)
{
    const struct
    {
        const char* Host;
        bool Loopback;
    } cases[] = {
        {"localhost", true},
        {"LOCALHOST", true},
        {"127.0.0.1", true},
        {"127.1.2.3", true},
        {"127.255.255.255", true},
        {"::1", true},
        {"[::1]", true},
        {"0:0:0:0:0:0:0:1", true},
        {"0000:0000:0000:0000:0000:0000:0000:0001", true},
        {"::0:1", true},
        {"localhost.example", false},
        {"127.0.0.1.example.com", false},
        {"127.0.0.1 ", false},
        {"[127.0.0.1]", false},
        {"128.0.0.1", false},
        {"126.255.255.255", false},
        {"0.0.0.0", false},
        {"::", false},
        {"::2", false},
        {"::1:0", false},
        {"[::1", false},
        {"::ffff:10.0.0.1", false},
        {"dav.example", false},
        {"", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(IsLoopbackHost(QString::fromUtf8(test.Host)), test.Loopback) << test.Host;
}

// Against the update tests' local server: HTTPS with its own authority, plain
// HTTP, redirects between them and a 1 GiB body.
class HttpTransfer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Server = std::make_unique<TVersionServer>();
        // The first part of a request path selects the reply, the last names this file:
        // "/200/item" returns this body, "/404/item" a 404 status.
        Server->WriteFile(QStringLiteral("item"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    }
    static void TearDownTestSuite() { Server.reset(); }
    void SetUp() override { ASSERT_TRUE(Server->Ready()) << Server->Failure().toStdString(); }

    // The https server is the account's one origin. Requests to the plain http address also pass
    // through here, though that address is not among the origins.
    THttpResponse Get(const QString& url)
    {
        THttpTransfer transfer({QStringLiteral("user"),
                                QStringLiteral("secret"),
                                {QUrl(Server->Https({}))},
                                Server->CaFile()});
        return transfer.Perform({"GET", QUrl(url)});
    }
    static ECalDavError::TKind FailureOf(const std::function<void()>& request)
    {
        try {
            request();
        } catch (const ECalDavError& error) {
            return error.Kind();
        }
        ADD_FAILURE() << "no failure";
        // Returned only after the failure has been recorded. No test here expects Status, so the
        // caller's comparison fails too.
        return ECalDavError::TKind::Status;
    }

    static inline std::unique_ptr<TVersionServer> Server;
};

TEST_F(HttpTransfer, GivesStatusBodyAndTheAddressThatAnswered)
{
    const THttpResponse found = Get(Server->Https(QStringLiteral("/200/item")));
    EXPECT_EQ(found.Status, 200);
    EXPECT_EQ(found.Body, QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"));
    // An HTTP error status is a normal response and not an exception; judging it is left to the
    // caller.
    EXPECT_EQ(Get(Server->Https(QStringLiteral("/404/item"))).Status, 404);
    // Plain http reaches a loopback server; a redirect to https is followed
    // and the reply names where it came from.
    const THttpResponse moved = Get(Server->Https(QStringLiteral("/redirect-https/item")));
    EXPECT_EQ(moved.Status, 200);
    // Url is the address after the redirect, not the one asked for, so a caller can resolve
    // relative links in the reply against it.
    EXPECT_EQ(moved.Url, QUrl(Server->Https(QStringLiteral("/200/item"))));
    EXPECT_EQ(Get(Server->Http(QStringLiteral("/200/item"))).Status, 200);
}

TEST_F(HttpTransfer, SendsBasicCredentialsAndTheRequestedHeaders)
{
    THttpTransfer transfer({QStringLiteral("user"),
                            QStringLiteral("secret"),
                            {QUrl(Server->Https({}))},
                            Server->CaFile()});
    // The response is not looked at; the server's event log shows which headers arrived.
    transfer.Perform({"GET",
                      QUrl(Server->Https(QStringLiteral("/200/item"))),
                      {"Depth: 1", "If-None-Match: *"}});
    const QStringList events = Server->Events();
    // This value is derived from the user and password above, so it must change together with
    // them.
    EXPECT_TRUE(events.contains(QStringLiteral("header Authorization: Basic dXNlcjpzZWNyZXQ=")));
    EXPECT_TRUE(events.contains(QStringLiteral("header Depth: 1")));
    EXPECT_TRUE(events.contains(QStringLiteral("header If-None-Match: *")));
}

TEST_F(HttpTransfer, RefusesDowngradesAndUnverifiedServers)
{
    // A redirect from https to plain http is not followed.
    EXPECT_EQ(FailureOf([this] { Get(Server->Https(QStringLiteral("/redirect-http/item"))); }),
              ECalDavError::TKind::Refused);
    // Plain http to another host is refused before any connection.
    EXPECT_EQ(FailureOf([this] { Get(QStringLiteral("http://dav.example.invalid/")); }),
              ECalDavError::TKind::Refused);
    // The system's store does not hold the test authority; the bare address
    // is not the certificate's name.
    EXPECT_EQ(FailureOf([] {
                  // Unlike in Get, no authority file is passed. User, password and origin are the
                  // same, so the unknown authority is what makes the request fail.
                  THttpTransfer transfer({QStringLiteral("user"),
                                          QStringLiteral("secret"),
                                          {QUrl(Server->Https({}))}});
                  transfer.Perform({"GET", QUrl(Server->Https(QStringLiteral("/200/item")))});
              }),
              ECalDavError::TKind::Network);
    // Get does pass the authority file, so here the mismatch between address and certificate name
    // has to stop the connection on its own.
    EXPECT_EQ(FailureOf([this] { Get(Server->HttpsByAddress(QStringLiteral("/200/item"))); }),
              ECalDavError::TKind::Network);
}

TEST_F(HttpTransfer, ReplyBeyondTheLimitFailsWithoutReadingItAll)
{
    EXPECT_EQ(FailureOf([this] { Get(Server->Https(QStringLiteral("/huge"))); }),
              ECalDavError::TKind::TooLarge);
    // The server writes this event on its own side, possibly after the client has already given
    // up, hence a wait with a limit.
    const QString sent = Server->WaitForEvent(QStringLiteral("sent /huge "), 30000);
    ASSERT_FALSE(sent.isEmpty());
    // The event reads "sent /huge N", and section 2 between spaces is N, the bytes sent. The bound
    // of 512 << 20 is 536870912, half of the 1 GiB body, which leaves room for data already in the
    // socket buffers when the client stops.
    EXPECT_LT(sent.section(QLatin1Char(' '), 2, 2).toLongLong(), qint64(512) << 20);
}

} // namespace
