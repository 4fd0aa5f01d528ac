/*
 * Exercises the transfer module over loopback sockets, without any outside network. One request
 * goes to a port where nothing listens, others to a small server thread that stays silent before
 * it answers. The tests tell apart three outcomes: a reply that arrives, a failure reported by the
 * loaded module, and a module that cannot be loaded at all. Each outcome is read from the reply's
 * fields, and the last one from the journal too.
 */
#include "services/Transfer.h"

#include "TempAppData.h"

#include <QFile>
#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A loopback port where nothing listens: the transfer runs and fails there.
TTransferRequest Unreachable()
{
    TTransferRequest request;
    request.Url = "http://127.0.0.1:9/version.txt";
    request.Protocols = "http";
    request.Direct = true;
    return request;
}

// A loopback HTTP server that answers its one request after a silence.
class TSlowServer final
{
public:
    // The address leaves the port at 0, so the kernel picks a free one and getsockname reads it
    // back. The socket listens before the thread starts, so a client that connects before accept
    // runs waits in the queue instead of being refused.
    explicit TSlowServer(std::chrono::milliseconds silence)
    {
        FListener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(FListener, reinterpret_cast<sockaddr*>(&address), length);
        listen(FListener, 1);
        getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length);
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this, silence] {
            const int connection = accept(FListener, nullptr, nullptr);
            char request[4096];
            (void)!read(connection, request, sizeof request);
            std::this_thread::sleep_for(silence);
            // The array ends in a zero byte, which sizeof reply - 1 leaves out; Content-Length
            // counts only the two bytes of "ok".
            const char reply[] =
                "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            (void)!write(connection, reply, sizeof reply - 1);
            close(connection);
        });
    }
    // The thread ends only after accept has returned, so each server needs one connection or this
    // join waits forever. The listener is closed after the join because the thread uses it.
    ~TSlowServer()
    {
        FThread.join();
        close(FListener);
    }

    TTransferRequest Request() const
    {
        TTransferRequest request = Unreachable();
        request.Url = "http://127.0.0.1:" + QByteArray::number(FPort) + "/version.txt";
        return request;
    }

private:
    int FListener = -1;
    int FPort = 0;
    std::thread FThread;
};

} // namespace

TEST(Transfer, ASilenceEndsTheTransferOnlyWhenLongerThanItsIdleTime)
{
    struct TCase
    {
        long IdleTimeoutMs;
        bool Completed;
    };
    // The silence of 1500 ms lies between the two limits: 300 ms runs out before the reply and
    // leaves an empty body, while 5000 ms outlasts it and "ok" arrives.
    for (const TCase& test : {TCase{300, false}, TCase{5000, true}}) {
        const TSlowServer server(std::chrono::milliseconds(1500));
        TTransferSettings settings;
        settings.BodyLimit = 1024;
        settings.ReadSize = 1024;
        settings.IdleTimeoutMs = test.IdleTimeoutMs;
        const TTransferReply reply = OpenTransfer(settings)->Perform(server.Request());
        EXPECT_EQ(reply.Completed, test.Completed) << test.IdleTimeoutMs;
        EXPECT_EQ(reply.Body, test.Completed ? QByteArray("ok") : QByteArray())
            << test.IdleTimeoutMs;
    }
}

TEST(Transfer, ModuleOfTheProgramCarriesTheRequest)
{
    const std::unique_ptr<TTransfer> transfer = OpenTransfer({});
    const TTransferReply reply = transfer->Perform(Unreachable());
    EXPECT_FALSE(reply.Completed);
    EXPECT_EQ(reply.Status, 0);
    // libcurl's own reason, not the loader's.
    EXPECT_FALSE(reply.Error.isEmpty());
    EXPECT_FALSE(reply.Error.contains(QStringLiteral("module"))) << reply.Error.toStdString();
}

TEST(Transfer, MissingModuleFailsEveryRequestWithTheReasonAndJournalsIt)
{
    // Gives the journal a folder of its own, so the count below sees only the lines of this test.
    TempAppData appData;
    const std::unique_ptr<TTransfer> transfer = OpenTransfer({}, "libnotavo_absent.so");
    for (int round = 0; round < 2; ++round) {
        const TTransferReply reply = transfer->Perform(Unreachable());
        EXPECT_FALSE(reply.Completed);
        EXPECT_FALSE(reply.Full);
        EXPECT_EQ(reply.Status, 0);
        EXPECT_TRUE(reply.Body.isEmpty());
        EXPECT_TRUE(reply.Error.startsWith(
            QStringLiteral("the module libnotavo_absent.so cannot be loaded (")))
            << reply.Error.toStdString();
    }
    const QByteArray journal = ReadAll(appData.UserFolder() + QStringLiteral("Notavo.log"));
    // Both rounds get the reason in their reply, but the journal names it once, not once per
    // request.
    EXPECT_EQ(journal.count("libnotavo_absent.so cannot be loaded"), 1) << journal.constData();
}
