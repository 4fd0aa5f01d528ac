/*
 * Checks the HTTPS download against a local server: its result, the body it keeps, the headers it
 * sends and the connections it refuses. One server is started for the whole suite, and the path of
 * each URL selects both the behaviour and the file served. Tests call Get, which fills Body, and
 * then look at the server's event list to learn whether a request arrived. The server must be
 * ready before a test body runs, which SetUp asserts.
 */
#include "update/DownloadText.h"

#include "VersionServer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

namespace {

const QByteArray kValidFile =
    "version=1.1.0\r\npage=https://notavo.invalid/download\r\nproduit=notavo\r\n";

// Every case against one local server, with the test authority trusted.
class DownloadText : public ::testing::Test
{
protected:
    // Runs once before the first test, so the tests share the server and these files and must not
    // change them.
    static void SetUpTestSuite()
    {
        Server = std::make_unique<TVersionServer>();
        Server->WriteFile(QStringLiteral("valid"), kValidFile);
        // The keys first, then the long body: only the start is kept.
        Server->WriteFile(QStringLiteral("long"), kValidFile + QByteArray(40000, '#'));
        // The keys beyond what is read.
        Server->WriteFile(QStringLiteral("late"), QByteArray(20480, '#') + "\n" + kValidFile);
    }
    // Destroys the server when the suite ends instead of leaving it to the destruction of static
    // objects at exit.
    static void TearDownTestSuite() { Server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(Server->Ready()) << Server->Failure().toStdString();
        // The server is reached directly, whatever proxy the environment names.
        qputenv("no_proxy", "localhost,127.0.0.1");
    }

    // Downloads with the test authority (or the system's store when
    // systemStore) and tells whether the server saw the request at all.
    bool Get(const QString& url, bool systemStore = false)
    {
        TDownloadSettings settings;
        // With CaFile left at its default, the test authority is unknown to the client.
        if (!systemStore)
            settings.CaFile = Server->CaFile();
        return ::DownloadText(url, Body, settings);
    }
    // Builds the event text the server records, for example "request https /200/valid", and looks
    // for an exact match.
    static bool Requested(const QString& portName, const QString& path)
    {
        return Server->Events().contains(QStringLiteral("request ") + portName + QLatin1Char(' ') +
                                         path);
    }

    static inline std::unique_ptr<TVersionServer> Server;
    // Fresh for each test, because GoogleTest creates a new fixture object each time, but shared
    // by successive Get calls within one test.
    QByteArray Body;
};

TEST_F(DownloadText, StatusTwoHundredGivesTheBodyAsSent)
{
    EXPECT_TRUE(Get(Server->Https(QStringLiteral("/200/valid"))));
    EXPECT_EQ(Body, kValidFile);
}

TEST_F(DownloadText, RequestCarriesTheUserAgentAsksForNoCachedCopyAndSendsNoCookie)
{
    ASSERT_TRUE(Get(Server->Https(QStringLiteral("/200/valid"))));
    const QStringList events = Server->Events();
    EXPECT_TRUE(events.contains(QStringLiteral("header User-Agent: Notavo/1.0.0")));
    EXPECT_TRUE(events.contains(QStringLiteral("header Cache-Control: no-cache")));
    // Searches for the header name alone, in either case, so a cookie with any value would be
    // found.
    EXPECT_TRUE(events.filter(QStringLiteral("header Cookie"), Qt::CaseInsensitive).isEmpty());
}

TEST_F(DownloadText, OtherStatusFailsEvenWithAValidBody)
{
    EXPECT_FALSE(Get(Server->Https(QStringLiteral("/404/valid"))));
    // The body is delivered although the result is false, so a caller has to go by the result and
    // not by whether Body is filled.
    EXPECT_EQ(Body, kValidFile);
}

TEST_F(DownloadText, RefusesWhatItCannotVerifyBeforeAnyRequest)
{
    // The test authority is not in the system's store.
    EXPECT_FALSE(Get(Server->Https(QStringLiteral("/200/untrusted")), true));
    // This path is used in no other test, so an event left on the shared server by another test
    // cannot be mistaken for this request.
    EXPECT_FALSE(Requested(QStringLiteral("https"), QStringLiteral("/200/untrusted")));
    // The certificate names "localhost", not the bare address.
    EXPECT_FALSE(Get(Server->HttpsByAddress(QStringLiteral("/200/mismatch"))));
    EXPECT_FALSE(Requested(QStringLiteral("https"), QStringLiteral("/200/mismatch")));
    EXPECT_TRUE(Body.isEmpty());
}

TEST_F(DownloadText, SpeaksOnlyHttps)
{
    EXPECT_FALSE(Get(Server->Http(QStringLiteral("/200/plain"))));
    EXPECT_FALSE(Requested(QStringLiteral("http"), QStringLiteral("/200/plain")));

    EXPECT_FALSE(Get(Server->Https(QStringLiteral("/redirect-http/valid"))));
    // The first request has to arrive over https, which shows that the failure comes from the
    // redirect and not from the connection.
    EXPECT_TRUE(Requested(QStringLiteral("https"), QStringLiteral("/redirect-http/valid")));
    EXPECT_FALSE(Requested(QStringLiteral("http"), QStringLiteral("/200/valid")));

    EXPECT_TRUE(Get(Server->Https(QStringLiteral("/redirect-https/valid"))));
    EXPECT_EQ(Body, kValidFile);
}

TEST_F(DownloadText, ServerClosingMidBodyFails)
{
    // A body that ends early through the server is a failure, unlike one the client itself stops
    // reading.
    EXPECT_FALSE(Get(Server->Https(QStringLiteral("/cut/valid"))));
}

TEST_F(DownloadText, KeepsOnlyTheStartOfALongBody)
{
    EXPECT_TRUE(Get(Server->Https(QStringLiteral("/200/long"))));
    // The body may run past kDownloadBodyLimit but never past kDownloadMaxBody. The served file
    // has more than 40000 bytes.
    EXPECT_GT(Body.size(), kDownloadBodyLimit);
    EXPECT_LE(Body.size(), kDownloadMaxBody);
    EXPECT_TRUE(Body.startsWith(kValidFile));

    EXPECT_TRUE(Get(Server->Https(QStringLiteral("/200/late"))));
    EXPECT_LE(Body.size(), kDownloadMaxBody);
    // The keys start after 20480 filler bytes and a line break, which is beyond the part kept. The
    // download still succeeds, so leaving the rest unread is not an error.
    EXPECT_FALSE(Body.contains("version="));
}

TEST_F(DownloadText, OneGigabyteBodyIsLeftUnreadPastItsStart)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(Get(Server->Https(QStringLiteral("/huge"))));
    // The time is only printed at the end, not asserted, so a slow machine does not fail the test.
    const double seconds = clock.elapsed() / 1000.0;
    EXPECT_LE(Body.size(), kDownloadMaxBody);
    EXPECT_TRUE(Body.startsWith(kValidFile));
    // The server stops sending once the connection is gone: far from 1 GiB.
    const QString sent = Server->WaitForEvent(QStringLiteral("sent /huge "), 30000);
    ASSERT_FALSE(sent.isEmpty());
    // The event has the form "sent /huge N"; split at blanks, field 2 is the byte count.
    const qint64 sentBytes = sent.section(QLatin1Char(' '), 2, 2).toLongLong();
    // 64 << 20 is 67108864 bytes, a sixteenth of 1 GiB. The margin allows for data already in
    // buffers when the client stops reading.
    EXPECT_LT(sentBytes, qint64(64) << 20);
    std::cout << "[ measured ] 1 GiB body: " << Body.size() << " bytes kept, " << sentBytes
              << " bytes sent by the server before the connection closed, " << seconds << " s\n";
}

} // namespace
