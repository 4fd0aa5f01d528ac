/*
 * Tests the control server over a real Unix socket, with clients, server and handler all in one
 * thread. Clients therefore never block, and each wait runs the event loop so that the server can
 * work between two looks at the socket. The fixture's handler notes the request, runs Work if one
 * is set and answers with Reply. The tests cover crowding, lack of descriptors, slow, silent and
 * malformed requests, and repeated ids, and several of them also count the journal lines.
 */
#include "shell/ControlServer.h"

#include "TempAppData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A client of the socket that never blocks, so that the server runs in the
// same thread: its socket exists before it connects, and it reads what has
// come each time it is asked.
class TRawClient final
{
public:
    TRawClient() : FFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~TRawClient() { Close(); }
    TRawClient(const TRawClient&) = delete;
    TRawClient& operator=(const TRawClient&) = delete;

    // A Unix stream connection succeeds once it is queued at the listener, before the server
    // accepts it, so this works although the server has not run yet.
    bool Connect(const QString& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::copy(name.begin(), name.end(), address.sun_path);
        return ::connect(FFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    void Send(const QByteArray& line)
    {
        // MSG_NOSIGNAL turns writing to a closed connection into a failed check instead of a
        // SIGPIPE that ends the test program.
        ASSERT_EQ(::send(FFd, line.constData(), size_t(line.size()), MSG_NOSIGNAL), line.size());
    }
    // True once the server closed the connection; what came before is Received().
    bool Ended()
    {
        char buffer[512];
        for (;;) {
            // Zero is the orderly end. EAGAIN means open with nothing to read for now, and other
            // errors, such as a reset, count as ended.
            const ssize_t read = ::recv(FFd, buffer, sizeof buffer, 0);
            if (read > 0)
                FReceived.append(buffer, read);
            else
                return read == 0 || errno != EAGAIN;
        }
    }
    QByteArray Received() const { return FReceived; }
    void Close()
    {
        if (FFd >= 0)
            ::close(FFd);
        // Lets the destructor close again after an explicit Close() without touching a number that
        // may belong to another file by then.
        FFd = -1;
    }

private:
    int FFd;
    QByteArray FReceived;
};

// Lowers the number of file descriptors the process may open so that only
// the given number of them are still free, for the lifetime of the object.
class TDescriptorLimit final
{
public:
    explicit TDescriptorLimit(int free)
    {
        ::getrlimit(RLIMIT_NOFILE, &FSaved);
        // QDir::System is needed because the links of sockets and pipes lead to no regular file.
        std::set<int> open;
        for (const QString& name :
             QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            open.insert(name.toInt());
        // A new descriptor takes the lowest free number, which must stay
        // below the limit.
        rlimit lowered = FSaved;
        // Climbs past numbers in use and past as many unused ones as are to stay free. With 0, 1,
        // 2 and 4 open and one wanted, it passes 3, then 4, and stops at 5, so only 3 can still be
        // given out.
        for (lowered.rlim_cur = 0; open.contains(int(lowered.rlim_cur)) || free-- > 0;)
            ++lowered.rlim_cur;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    // Only the soft limit was lowered, so raising it back needs no privilege.
    ~TDescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &FSaved); }
    TDescriptorLimit(const TDescriptorLimit&) = delete;
    TDescriptorLimit& operator=(const TDescriptorLimit&) = delete;

private:
    rlimit FSaved{};
};

class ControlServerTest : public testing::Test
{
protected:
    ControlServerTest() : Listener(OpenControlSocket(Runtime.path())) { Serve(); }

    // Serves with a new server that drops silent connections after the limit.
    void Serve(std::chrono::milliseconds silenceLimit = TControlServer::kSilenceLimit)
    {
        Server.reset();
        Server.emplace(
            *Listener,
            [this](const ControlProtocol::TRequest& request, const TControlServer::TReply& reply) {
                Handled << request.Text;
                if (Work)
                    Work();
                reply({Reply});
            },
            silenceLimit);
    }

    QString SocketPath() const { return ControlProtocol::SocketPath(Runtime.path()); }
    int JournalCount(const QByteArray& text) const
    {
        QFile file(AppData.UserFolder() + QStringLiteral("Notavo.log"));
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count(text)) : 0;
    }
    // Connects, sends the request and waits until the server closes.
    QByteArray Ask(TRawClient& client, const QByteArray& line)
    {
        // The wait also collects the answer, because Ended() reads whatever has come.
        EXPECT_TRUE(client.Connect(SocketPath()));
        client.Send(line);
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.Ended(); }));
        return client.Received();
    }

    // The order matters: the listener is opened in the Runtime folder and the server uses the
    // listener, so they are built in this order and destroyed in reverse.
    TempAppData AppData;
    QTemporaryDir Runtime;
    std::unique_ptr<Platform::TControlListener> Listener;
    std::optional<TControlServer> Server;
    // What the handler was given, what it does and what it answers.
    QStringList Handled;
    std::function<void()> Work;
    // Empty is answered as "ok"; a text such as "disk full" as "error disk full".
    QString Reply;
};

TEST_F(ControlServerTest, ConnectionsLeftWaitingMakeRoomForANewOne)
{
    std::vector<std::unique_ptr<TRawClient>> idle;
    // Ten more than may wait, so the clients 0 to 9 have to go and number 10 is the oldest one
    // left.
    for (std::size_t i = 0; i < TControlServer::kMaxWaiting + 10; ++i) {
        idle.push_back(std::make_unique<TRawClient>());
        ASSERT_TRUE(idle.back()->Connect(SocketPath()));
    }
    // The ten that waited longest are closed as the others come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return idle[9]->Ended(); }));
    EXPECT_FALSE(idle[10]->Ended());

    TRawClient client;
    EXPECT_EQ(Ask(client, "add Pay rent\n"), QByteArray("ok\n"));
    EXPECT_EQ(Handled, QStringList{QStringLiteral("Pay rent")});
    // One line, although at least ten connections were closed.
    EXPECT_EQ(JournalCount("Commandes : refusé (trop de connexions en attente)"), 1);
    EXPECT_TRUE(QFileInfo(SocketPath()).exists());
}

TEST_F(ControlServerTest, WithoutAFreeDescriptorAWaitingConnectionMakesRoom)
{
    // The clients' sockets use descriptors of this same process, so they are all made before the
    // limit is lowered. The five left are then for the server's side.
    std::vector<std::unique_ptr<TRawClient>> idle(30);
    for (auto& client : idle)
        client = std::make_unique<TRawClient>();
    TRawClient client;
    {
        const TDescriptorLimit limit(5);
        for (auto& waiting : idle)
            ASSERT_TRUE(waiting->Connect(SocketPath()));
        // Thirty connections cannot be held with five descriptors, so older ones must be closed
        // for newer ones to be accepted.
        ASSERT_TRUE(QTest::qWaitFor([&] { return idle[20]->Ended(); }));
        EXPECT_EQ(Ask(client, "add Call mum\n"), QByteArray("ok\n"));
    }
    // Checked outside the block because reading the journal takes a descriptor itself.
    EXPECT_EQ(Handled, QStringList{QStringLiteral("Call mum")});
    EXPECT_EQ(JournalCount("Commandes : refusé (plus de descripteur de fichier libre)"), 1);
    EXPECT_TRUE(QFileInfo(SocketPath()).exists());
}

TEST_F(ControlServerTest, WithoutAFreeDescriptorNorAWaitingConnectionTheNewOneIsDropped)
{
    std::vector<std::unique_ptr<TRawClient>> refused(3);
    for (auto& client : refused)
        client = std::make_unique<TRawClient>();
    {
        // Nothing is free and nobody is waiting, so there is no connection to give up for the new
        // one.
        const TDescriptorLimit limit(0);
        for (auto& client : refused) {
            ASSERT_TRUE(client->Connect(SocketPath()));
            client->Send("add Lost\n");
            ASSERT_TRUE(QTest::qWaitFor([&] { return client->Ended(); }));
            EXPECT_EQ(client->Received(), QByteArray());
        }
    }
    // With the limit lifted the same server accepts again, which shows that the refusals did not
    // stop it.
    TRawClient client;
    EXPECT_EQ(Ask(client, "add Kept\n"), QByteArray("ok\n"));
    EXPECT_EQ(Handled, QStringList{QStringLiteral("Kept")});
    EXPECT_EQ(JournalCount("Commandes : refusé (plus de descripteur de fichier libre)"), 1);
}

TEST_F(ControlServerTest, ARequestReadIsAnsweredHoweverLongItsWorkTakes)
{
    // The work lasts 500 ms, five times the silence limit. The limit must stop counting once the
    // request has been read.
    Serve(std::chrono::milliseconds(100));
    // A box of the program, say, waits for the user meanwhile.
    Work = [] { QTest::qWait(500); };
    TRawClient client;
    EXPECT_EQ(Ask(client, "add Pay rent\n"), QByteArray("ok\n"));
    EXPECT_EQ(Handled, QStringList{QStringLiteral("Pay rent")});
}

TEST_F(ControlServerTest, ARequestIsReadWholeHoweverSlowlyItComes)
{
    TRawClient client;
    ASSERT_TRUE(client.Connect(SocketPath()));
    // The cuts fall inside the verb and inside the text, and only the last piece brings the line
    // end. The short wait after each lets the server read it separately.
    for (const QByteArray& piece : {QByteArray("ad"), QByteArray("d Pay"), QByteArray(" rent\n")}) {
        EXPECT_FALSE(client.Ended());
        client.Send(piece);
        QTest::qWait(20);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.Ended(); }));
    EXPECT_EQ(client.Received(), QByteArray("ok\n"));
    EXPECT_EQ(Handled, QStringList{QStringLiteral("Pay rent")});
}

TEST_F(ControlServerTest, AnythingButOneKnownLineIsDroppedUnanswered)
{
    const QByteArray tooLong(ControlProtocol::kMaxRequest, 'a');
    // An unknown verb, two lines at once, the full size without a line end, and a line over the
    // size.
    for (const QByteArray& sent : {QByteArray("frobnicate\n"), QByteArray("add One\nadd Two\n"),
                                   tooLong, QByteArray("add " + tooLong + '\n')}) {
        TRawClient client;
        EXPECT_EQ(Ask(client, sent), QByteArray()) << sent.left(20).constData();
    }
    // Not even "add One" was carried out: a second line spoils the whole request.
    EXPECT_TRUE(Handled.isEmpty());
    // One journal line stands for all the bad requests.
    EXPECT_EQ(JournalCount("Commandes : refusé (requête"), 1);
    TRawClient client;
    EXPECT_EQ(Ask(client, "add Kept\n"), QByteArray("ok\n"));
}

TEST_F(ControlServerTest, ASilentConnectionIsClosedAfterTheLimit)
{
    Serve(std::chrono::milliseconds(100));
    TRawClient silent;
    ASSERT_TRUE(silent.Connect(SocketPath()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.Ended(); }));
    EXPECT_EQ(silent.Received(), QByteArray());
}

TEST_F(ControlServerTest, ARequestSentAgainGetsTheFirstAnswerWithoutBeingCarriedOutTwice)
{
    Reply = QStringLiteral("disk full");
    TRawClient lost;
    ASSERT_TRUE(lost.Connect(SocketPath()));
    lost.Send("#7f3a-01 add Buy milk\n");
    // The connection is dropped only after the handler has run, so what gets lost is the answer
    // and not the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Handled.size() == 1; }));
    lost.Close();

    // Carrying the request out again would now give "ok", so the old error proves that the first
    // answer was kept.
    Reply.clear();
    TRawClient again;
    EXPECT_EQ(Ask(again, "#7f3a-01 add Buy milk\n"), QByteArray("error disk full\n"));
    EXPECT_EQ(Handled.size(), 1);
    // Another id, or none as older callers send, is a new request.
    for (const QByteArray& line : {QByteArray("#7f3a-02 add Buy milk\n"),
                                   QByteArray("add Buy milk\n"), QByteArray("add Buy milk\n")}) {
        TRawClient other;
        EXPECT_EQ(Ask(other, line), QByteArray("ok\n"));
    }
    // One for the first id, one for the second and two for the lines without an id, which are
    // never taken for repeats.
    EXPECT_EQ(Handled.size(), 4);
}

} // namespace
