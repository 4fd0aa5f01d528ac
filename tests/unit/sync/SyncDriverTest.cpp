/*
 * Runs the sync driver in full against a Radicale server, with a second client standing for the
 * phone. Tasks are written through a repository of their own, as the window would do, and the
 * driver is told with LocalChange; it then runs its rounds and reports back through two callbacks.
 * The fixture counts rounds and collects changed ids from these callbacks, so every wait has to
 * process events. An account has to be saved before a round can run.
 */
#include "sync/SyncDriver.h"

#include "../store/TestDatabase.h"
#include "CalDavPhone.h"
#include "CalDavServer.h"
#include "TempAppData.h"
#include "store/ItemRepository.h"
#include "sync/SyncAccount.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A running Notavo's sync: the driver on this thread, the task database it
// shares with the window, a Radicale with one task list, and the phone.
class SyncDriver : public ::testing::Test
{
protected:
    // The folder must exist before the account's settings and the journal are written to it.
    void SetUp() override
    {
        ASSERT_TRUE(FServer.Ready()) << FServer.Failure().toStdString();
        QDir().mkpath(FAppData.UserFolder());
        FWindow = std::make_unique<TItemRepository>(FDatabase.Path());
    }

    // Not part of SetUp, so that a test can start the driver without an account. Called again
    // while the driver lives, it replaces the password, and the next round uses the new one.
    void SetUpAccount(const QString& password)
    {
        TSyncAccount account;
        account.Url = FServer.Root().toString();
        account.User = FServer.User();
        account.List = List().toString(QUrl::FullyEncoded);
        SaveSyncAccount(ConfigPath(), account, password);
    }

    void StartDriver()
    {
        FDriver = std::make_unique<TSyncDriver>(
            ConfigPath(), FDatabase.Path(),
            [this](const std::vector<qint64>& ids) {
                FChanged.insert(FChanged.end(), ids.begin(), ids.end());
            },
            [this](const TSyncDriver::TStatus& status) {
                // Counts rounds by the statuses with Running set, which relies on the driver
                // reporting such a status once per round.
                if (status.Running)
                    ++FRoundsStarted;
            });
        FDriver->Start();
    }

    // Waits for the round running or asked for to end.
    bool RoundsEnded(int started)
    {
        // started is the total since the driver was started, not a number of further rounds. It is
        // needed besides Running, which is false before a round begins as well as after it.
        return QTest::qWaitFor(
            [&] { return FRoundsStarted >= started && !FDriver->Status().Running; }, 60000);
    }

    // Asks for a round and processes events until its summary arrives. After 60 s without one the
    // test is marked as failed and an empty summary is returned.
    TSyncSummary SyncNow()
    {
        std::optional<TSyncSummary> summary;
        FDriver->SyncNow([&summary](const TSyncSummary& done) { summary = done; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return summary.has_value(); }, 60000));
        return summary.value_or(TSyncSummary{});
    }

    QUrl List() const { return FServer.List(QStringLiteral("Tasks")); }
    QString ConfigPath() const { return FAppData.UserFolder() + QStringLiteral("config.ini"); }
    // A journal that does not exist yet counts as 0 occurrences.
    int JournalCount(const QString& text) const
    {
        QFile file(FAppData.UserFolder() + QStringLiteral("Notavo.log"));
        return file.open(QIODevice::ReadOnly) ? int(QString::fromUtf8(file.readAll()).count(text))
                                              : 0;
    }
    TItem AddInWindow(const QString& text)
    {
        TItem task;
        task.Text = text;
        task.Status = 1;
        // Insert fills in the Id of the task, which tests use later to find it again.
        FWindow->Insert(task);
        return task;
    }

    TempAppData FAppData;
    // Has to be declared before FPhone, whose initialiser takes the list's URL and the login from
    // it.
    TCalDavServer FServer{{false, {QStringLiteral("Tasks:VTODO")}}};
    TCalDavPhone FPhone{List(), FServer.User(), FServer.Password()};
    TTestDatabase FDatabase;
    std::unique_ptr<TItemRepository> FWindow;
    std::unique_ptr<TSyncDriver> FDriver;
    std::vector<qint64> FChanged;
    int FRoundsStarted = 0;
};

TEST_F(SyncDriver, ChangesGoOutWithinSecondsAndTheServersComeBackAsChangedTasks)
{
    const TItem milk = AddInWindow(QStringLiteral("Buy milk"));
    SetUpAccount(FServer.Password());
    StartDriver();
    ASSERT_TRUE(RoundsEnded(1));
    EXPECT_TRUE(FDriver->Status().LastError.isEmpty()) << FDriver->Status().LastError.toStdString();
    EXPECT_TRUE(FDriver->Status().LastSuccess.isValid());
    // The phone gives each task as "summary/STATUS"; Status 1 arrives as NEEDS-ACTION and 2 as
    // COMPLETED.
    EXPECT_EQ(FPhone.Summaries(), QStringList{QStringLiteral("Buy milk/NEEDS-ACTION")});

    // Changes here, told one after the other, go out together in one round.
    TItem done = milk;
    done.Status = 2;
    FWindow->Update(done);
    FDriver->LocalChange();
    AddInWindow(QStringLiteral("Call Anna"));
    FDriver->LocalChange();
    ASSERT_TRUE(RoundsEnded(2));
    // Two calls of LocalChange but one more round: the second call falls into the batch delay
    // begun by the first.
    EXPECT_EQ(FRoundsStarted, 2);
    EXPECT_EQ(FPhone.Summaries(), (QStringList{QStringLiteral("Buy milk/COMPLETED"),
                                               QStringLiteral("Call Anna/NEEDS-ACTION")}));

    // A change on the phone: the round names the task it changed here.
    FPhone.Set(FPhone.Uid(QStringLiteral("Buy milk")), QStringLiteral("SUMMARY"),
               QStringLiteral("Buy oat milk"));
    // Drops the ids gathered so far, so that the comparison below sees this round alone.
    FChanged.clear();
    const TSyncSummary summary = SyncNow();
    EXPECT_TRUE(summary.Succeeded()) << summary.Error.toStdString();
    EXPECT_EQ(FChanged, std::vector<qint64>{milk.Id});
    EXPECT_EQ(FWindow->LoadTask(milk.Id)->Text, QStringLiteral("Buy oat milk"));
    EXPECT_EQ(JournalCount(QStringLiteral("Sync: 1 received, 0 sent, 0 conflicts.")), 1);
}

TEST_F(SyncDriver, AFailingRoundIsJournalledOnceAndOnlyARoundAskedForRunsBeforeItsRetry)
{
    AddInWindow(QStringLiteral("Stays here"));
    SetUpAccount(QStringLiteral("wrong"));
    StartDriver();
    ASSERT_TRUE(RoundsEnded(1));
    const QString error = FDriver->Status().LastError;
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(FDriver->Status().LastFailure.isValid());
    EXPECT_EQ(JournalCount(QStringLiteral("Sync failed: ") + error), 1);

    // Changes here wait for the retry, minutes away.
    FDriver->LocalChange();
    FDriver->PanelShown();
    // One second longer than the batch delay, so a round wrongly started by either call would have
    // been counted.
    QTest::qWait(int(TSyncDriver::kBatchDelay.count()) + 1000);
    EXPECT_EQ(FRoundsStarted, 1);

    // Asked for, a round runs; the same reason is not journalled again.
    EXPECT_EQ(SyncNow().Error, error);
    EXPECT_EQ(FRoundsStarted, 2);
    EXPECT_EQ(JournalCount(QStringLiteral("Sync failed: ")), 1);

    // With the right password the next round asked for succeeds, and the
    // error is gone from the status.
    SetUpAccount(FServer.Password());
    EXPECT_TRUE(SyncNow().Succeeded());
    EXPECT_TRUE(FDriver->Status().LastError.isEmpty());
    EXPECT_EQ(FPhone.Summaries(), QStringList{QStringLiteral("Stays here/NEEDS-ACTION")});
}

TEST_F(SyncDriver, WithoutAnAccountNothingRunsAndAskingSaysSyncIsNotSetUp)
{
    AddInWindow(QStringLiteral("Local only"));
    StartDriver();
    FDriver->LocalChange();
    FDriver->PanelShown();
    // Waits past the batch delay, so that a round started without an account would show up in the
    // count.
    QTest::qWait(int(TSyncDriver::kBatchDelay.count()) + 1000);
    EXPECT_EQ(FRoundsStarted, 0);
    EXPECT_FALSE(FDriver->Status().Configured);

    // The reason goes to the one who asked. It is not kept as LastError and not journalled, as the
    // next two checks show.
    EXPECT_TRUE(SyncNow().Error.contains(QStringLiteral("Sync is not set up")));
    EXPECT_TRUE(FDriver->Status().LastError.isEmpty());
    EXPECT_EQ(JournalCount(QStringLiteral("Sync")), 0);
    EXPECT_TRUE(FPhone.List().isEmpty());
}

} // namespace
