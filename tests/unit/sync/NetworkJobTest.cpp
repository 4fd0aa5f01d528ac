/*
 * Runs TNetworkJob against local test servers. The work runs on a thread of its own and returns a
 * closure, which is then called on the receiver's thread through the event loop; an exception from
 * the work surfaces there as well. Destroying the job sets the abandoned flag that the work hands
 * to its transfer, which ends the transfer and drops the report. The tests therefore have to keep
 * processing events while they wait.
 */
#include "sync/NetworkJob.h"

#include "CalDavServer.h"
#include "VersionServer.h"
#include "sync/CalDavError.h"
#include "sync/Discovery.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(NetworkJob, WorksOnItsOwnThreadAndReportsOnTheReceiversThread)
{
    const TCalDavServer server({false, {QStringLiteral("Tasks:VTODO")}});
    ASSERT_TRUE(server.Ready()) << server.Failure().toStdString();
    QObject receiver;
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    std::optional<QList<TTaskList>> found;
    const TNetworkJob job(&receiver, [&](const std::atomic<bool>& abandoned) -> TNetworkJob::TDone {
        workThread = QThread::currentThread();
        TCalDavClient client({server.User(), server.Password(), {server.Root()}, {}, &abandoned});
        QList<TTaskList> lists = DiscoverTaskLists(client, server.Root()).Lists;
        // The list is captured by value because the work's local variable is gone by the time this
        // closure runs on the other thread.
        return [&, lists] {
            doneThread = QThread::currentThread();
            found = lists;
        };
    });
    // qWaitFor processes events while it waits. A plain blocking wait would keep the closure from
    // being delivered to this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return found.has_value(); }, 30000));
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(doneThread, QCoreApplication::instance()->thread());
    ASSERT_EQ(found->size(), 1);
    EXPECT_EQ(found->first().Url, server.List(QStringLiteral("Tasks")));
}

TEST(NetworkJob, FailureOfTheWorkIsThrownOnTheReceiversThread)
{
    QObject receiver;
    std::optional<ECalDavError::TKind> failure;
    const TNetworkJob job(&receiver, [](const std::atomic<bool>& abandoned) -> TNetworkJob::TDone {
        THttpTransfer transfer({QStringLiteral("u"), QStringLiteral("p"), {}, {}, &abandoned});
        // Names under .invalid are reserved and never resolve, so no real host can be reached.
        transfer.Perform({"GET", QUrl(QStringLiteral("http://dav.example.invalid/"))});
        return {};
    });
    // The queued call that throws again runs here, where the test catches it.
    const QDeadlineTimer deadline(30000);
    while (!failure && !deadline.hasExpired()) {
        try {
            // Returns after at most about 100 ms, so the loop sees the deadline even when the job
            // never reports.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        } catch (const ECalDavError& error) {
            failure = error.Kind();
        }
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, ECalDavError::TKind::Refused);
}

TEST(NetworkJob, AbandonedJobStopsItsTransferAndReportsNothing)
{
    TVersionServer server;
    ASSERT_TRUE(server.Ready()) << server.Failure().toStdString();
    // The counter covers the jobs of the whole process, so the test compares it with its earlier
    // value and not with 0.
    const int before = TNetworkJob::Running();
    QObject receiver;
    bool reported = false;
    bool started = false;
    {
        const TNetworkJob job(
            &receiver, [&](const std::atomic<bool>& abandoned) -> TNetworkJob::TDone {
                started = true;
                THttpTransfer transfer(
                    {QStringLiteral("u"), QStringLiteral("p"), {}, server.CaFile(), &abandoned});
                // The error of the abandoned transfer is swallowed so that the work still returns
                // a closure. That closure must then not be called either.
                try {
                    // A server that takes the connection and never answers.
                    transfer.Perform({"PROPFIND", QUrl(server.Silent())});
                } catch (const ECalDavError&) {
                }
                return [&reported] { reported = true; };
            });
        // Leaving the block destroys the job, so the work must have begun by then; otherwise no
        // running transfer would be abandoned.
        ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 30000));
    }
    // Without the abandon the transfer would wait 10 s for data.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TNetworkJob::Running() == before; }, 8000));
    // Gives a report that was queued after all the chance to run; without this the check below
    // could pass too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(reported);
}

} // namespace
