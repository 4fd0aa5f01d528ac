/*
 * Plays the running program for a client whose first connection breaks off before an answer, and
 * checks that the client repeats the request under the same id. The client runs in a thread of its
 * own, while the test first accepts a connection by hand, reads it and closes it. Only then does a
 * real TControlServer take over the same listener and answer the second attempt.
 */
#include "shell/ControlClient.h"

#include "ScopedEnv.h"
#include "TempAppData.h"
#include "services/Paths.h"
#include "shell/ControlServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The request line that came on an accepted connection, read without
// blocking; empty until the whole line is there.
QByteArray ReadLine(int fd, QByteArray& received)
{
    // The bytes gather in the caller's buffer from call to call, so a line that comes in pieces is
    // put together.
    char buffer[512];
    ssize_t read;
    while ((read = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
        received.append(buffer, read);
    return received.endsWith('\n') ? received : QByteArray();
}

TEST(ControlClient, ARequestWhoseAnswerWasLostIsSentAgainUnderTheSameId)
{
    const TempAppData appData;
    const QTemporaryDir runtime;
    const TScopedEnv runtimeFolder("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // This test is the running Notavo: it holds the lock and listens.
    const Platform::TSingleInstance lock(QLatin1StringView(ControlProtocol::kInstanceName),
                                         UserDataPath());
    ASSERT_TRUE(lock.Acquired());
    const auto listener = OpenControlSocket(lock.Folder());
    ASSERT_TRUE(listener);

    // -1 means the command has not ended yet.
    std::atomic<int> exitCode = -1;
    std::thread command([&exitCode] {
        // The callback gives 2, which cannot be mistaken for the expected 0.
        exitCode = ForwardRequest({ControlProtocol::TVerb::Add, QStringLiteral("Buy milk"),
                                   ControlProtocol::NewRequestId()},
                                  [](auto) { return 2; });
    });

    // The first connection ends after its request, without an answer.
    Platform::TControlListener::TAccepted first;
    // From here to the join the checks are not fatal: leaving the test with the thread still
    // joinable would end the whole program.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        first = listener->Accept();
        return first.Result == Platform::TControlListener::TAccept::Accepted;
    }));
    QByteArray firstLine;
    QByteArray received;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !(firstLine = ReadLine(int(first.Descriptor), received)).isEmpty(); }));
    ::close(int(first.Descriptor));

    QList<ControlProtocol::TRequest> handled;
    const TControlServer server(*listener, [&handled](const ControlProtocol::TRequest& request,
                                                      const TControlServer::TReply& reply) {
        handled << request;
        reply({});
    });
    // Waiting comes before joining because the server needs this thread's event loop, which a join
    // would block.
    EXPECT_TRUE(QTest::qWaitFor([&] { return exitCode != -1; }, 30000));
    command.join();

    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(handled.size(), 1);
    EXPECT_EQ(handled[0].Text, QStringLiteral("Buy milk"));
    // The line is decoded without its line end.
    firstLine.chop(1);
    const auto firstRequest = ControlProtocol::DecodeRequest(firstLine);
    ASSERT_TRUE(firstRequest.has_value());
    EXPECT_FALSE(firstRequest->Id.isEmpty());
    EXPECT_EQ(handled[0].Id, firstRequest->Id);
}

} // namespace
