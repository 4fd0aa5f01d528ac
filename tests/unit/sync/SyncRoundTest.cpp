#include "sync/SyncRound.h"

#include "../store/QtPrinters.h"
#include "../store/TestDatabase.h"
#include "CalDavPhone.h"
#include "CalDavServer.h"
#include "TempAppData.h"
#include "store/Clock.h"
#include "store/DateTime.h"
#include "store/ItemList.h"
#include "store/ItemRepository.h"
#include "store/SqliteConnection.h"
#include "sync/SyncState.h"

#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A task database, a task list of its own on a server, and the phone: a
// second client on the same list. The tests of a suite share the server (one
// start for all), each on a new list.
class SyncRoundBase : public ::testing::Test
{
protected:
    explicit SyncRoundBase(bool xandikos) : FServer(SharedServer(xandikos)) {}

    static void TearDownTestSuite() { Servers().clear(); }

    void SetUp() override
    {
        ASSERT_TRUE(FServer.Ready()) << FServer.Failure().toStdString();
        ASSERT_TRUE(FServer.AddList(FListName + QStringLiteral(":VTODO")));
        // As a running Notavo's rounds do, beside a window that writes too.
        FRepository = std::make_unique<TItemRepository>(FDatabase.Path(), std::chrono::seconds(10));
    }

    QUrl List() const { return FServer.List(FListName); }

    TSyncSummary Round(int* requests = nullptr)
    {
        TCalDavClient client({FServer.User(), FServer.Password(), {FServer.Root()}});
        const TSyncSummary summary = RunSyncRound(client, *FRepository, List());
        EXPECT_TRUE(summary.Succeeded()) << summary.Error.toStdString();
        if (requests)
            *requests = client.Requests();
        return summary;
    }

    QString Phone(const QStringList& arguments) { return FPhone.Run(arguments); }
    void PhonePut(const QByteArray& uid, const QByteArray& summary, const QByteArray& extra = {})
    {
        FPhone.Put(uid, summary, extra);
    }
    QStringList PhoneSummaries() { return FPhone.Summaries(); }
    QString PhoneUid(const QString& summary) { return FPhone.Uid(summary); }

    TItem AddLocal(const QString& text)
    {
        TItem task;
        task.Text = text;
        task.Status = 1;
        FRepository->Insert(task);
        return task;
    }
    // "TEXT/STATUS" of every local task, sorted.
    QStringList LocalSummaries()
    {
        TItemList tasks;
        FRepository->Load(tasks);
        QStringList summaries;
        for (const TItem* task : tasks)
            summaries << task->Text + u'/' + QString::number(task->Status);
        summaries.sort();
        return summaries;
    }
    TItem Local(const QString& text)
    {
        TItemList tasks;
        FRepository->Load(tasks);
        for (const TItem* task : tasks)
            if (task->Text == text)
                return *task;
        ADD_FAILURE() << "no local task " << text.toStdString();
        return {};
    }
    QString Journal() const
    {
        QFile file(FAppData.UserFolder() + QStringLiteral("Notavo.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The synced copy of the task with this text.
    QByteArray Synced(const QString& text)
    {
        const qint64 id = Local(text).Id;
        for (const TSyncRecord& record : TSyncState(*FRepository).Records())
            if (record.TaskId == id)
                return record.Synced;
        ADD_FAILURE() << "no sync record for " << text.toStdString();
        return {};
    }

    static std::map<bool, std::unique_ptr<TCalDavServer>>& Servers()
    {
        static std::map<bool, std::unique_ptr<TCalDavServer>> servers;
        return servers;
    }
    static TCalDavServer& SharedServer(bool xandikos)
    {
        std::unique_ptr<TCalDavServer>& server = Servers()[xandikos];
        if (!server)
            server = std::make_unique<TCalDavServer>(
                TCalDavServer::TOptions{false, {QStringLiteral("Tasks:VTODO")}, xandikos});
        return *server;
    }
    static QString NewListName()
    {
        static int made = 0;
        return QStringLiteral("Tasks%1").arg(++made);
    }

    TempAppData FAppData;
    TCalDavServer& FServer;
    const QString FListName = NewListName();
    TCalDavPhone FPhone{List(), FServer.User(), FServer.Password()};
    TTestDatabase FDatabase;
    std::unique_ptr<TItemRepository> FRepository;
};

// Against Radicale.
class SyncRound : public SyncRoundBase
{
protected:
    SyncRound() : SyncRoundBase(false) {}
};

// Against each server: Radicale, and Xandikos, which leaves out of a sync
// report an item made and deleted after the token given.
class SyncRoundOnEach : public SyncRoundBase, public ::testing::WithParamInterface<std::string>
{
protected:
    SyncRoundOnEach() : SyncRoundBase(GetParam() == "Xandikos") {}
};

INSTANTIATE_TEST_SUITE_P(Servers, SyncRoundOnEach, ::testing::Values("Radicale", "Xandikos"),
                         [](const auto& info) { return info.param; });

// A task sent in one round and deleted there before the next: the server may
// not name it in its next report, as it was made and deleted after the token
// kept. It goes here all the same; one also edited here goes back with the edit.
TEST_P(SyncRoundOnEach, ATaskSentThenDeletedThereGoesHereOrGoesBackWithTheEditMadeHere)
{
    AddLocal(QStringLiteral("Deleted there"));
    AddLocal(QStringLiteral("Deleted there, edited here"));
    AddLocal(QStringLiteral("Stays"));
    Round();
    Phone({QStringLiteral("delete"), PhoneUid(QStringLiteral("Deleted there"))});
    Phone({QStringLiteral("delete"), PhoneUid(QStringLiteral("Deleted there, edited here"))});
    TItem edited = Local(QStringLiteral("Deleted there, edited here"));
    edited.Text = QStringLiteral("Edited here");
    FRepository->Update(edited);

    const TSyncSummary summary = Round();
    EXPECT_EQ(summary.Received, 1);
    EXPECT_EQ(summary.Sent, 1);
    const QStringList local{QStringLiteral("Edited here/1"), QStringLiteral("Stays/1")};
    EXPECT_EQ(LocalSummaries(), local);
    EXPECT_EQ(PhoneSummaries(), (QStringList{QStringLiteral("Edited here/NEEDS-ACTION"),
                                             QStringLiteral("Stays/NEEDS-ACTION")}));
    EXPECT_TRUE(Journal().contains(QStringLiteral("Edited here"))) << Journal().toStdString();
    for (int round = 0; round < 2; ++round) {
        const TSyncSummary after = Round();
        EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0) << round;
    }
    EXPECT_EQ(LocalSummaries(), local);
}

// A file synced by an earlier version keeps no record of the items it wrote,
// so the report may say nothing of a deletion there: the write over the
// item is refused, and that is news. The task edited here goes back with the
// edit, the one deleted here is forgotten.
TEST_P(SyncRoundOnEach, AWriteRefusedOverAnItemDeletedThereIsTakenAsTheDeletion)
{
    AddLocal(QStringLiteral("Edited here"));
    AddLocal(QStringLiteral("Deleted here"));
    Round();
    Phone({QStringLiteral("delete"), PhoneUid(QStringLiteral("Edited here"))});
    Phone({QStringLiteral("delete"), PhoneUid(QStringLiteral("Deleted here"))});
    FRepository->Transaction(
        [](TSqliteConnection& connection) { connection.Execute("DELETE FROM sync_written"); });
    TItem edited = Local(QStringLiteral("Edited here"));
    edited.Text = QStringLiteral("Edited here again");
    FRepository->Update(edited);
    FRepository->Delete(Local(QStringLiteral("Deleted here")));

    Round();
    EXPECT_EQ(LocalSummaries(), QStringList{QStringLiteral("Edited here again/1")});
    EXPECT_EQ(PhoneSummaries(), QStringList{QStringLiteral("Edited here again/NEEDS-ACTION")});
    for (int round = 0; round < 2; ++round) {
        const TSyncSummary after = Round();
        EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0) << round;
    }
    // The deleted task's tombstone is gone with its item.
    for (const TSyncRecord& record : TSyncState(*FRepository).Records())
        EXPECT_FALSE(record.Tombstone()) << record.Uid.toStdString();
}

// After two rounds the report names only what changed since: here, one
// deletion and nothing else.
TEST_P(SyncRoundOnEach, AReportOfADeletionAloneDeletesTheTaskHere)
{
    AddLocal(QStringLiteral("Deleted there"));
    AddLocal(QStringLiteral("Stays"));
    Round();
    Round();
    Phone({QStringLiteral("delete"), PhoneUid(QStringLiteral("Deleted there"))});

    EXPECT_EQ(Round().Received, 1);
    EXPECT_EQ(LocalSummaries(), QStringList{QStringLiteral("Stays/1")});
    const TSyncSummary after = Round();
    EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0);
    EXPECT_EQ(LocalSummaries(), QStringList{QStringLiteral("Stays/1")});
}

TEST_F(SyncRound, FirstRoundSendsAndAddsWithoutDeletingAndAnUnchangedRoundCostsTwoRequests)
{
    AddLocal(QStringLiteral("Buy milk"));
    AddLocal(QStringLiteral("Call Anna"));
    PhonePut("phone-1", "Water the plants");

    int firstRequests = 0;
    const TSyncSummary first = Round(&firstRequests);
    // The collection's state, one listing that brings the texts along, and
    // one PUT per task sent.
    EXPECT_EQ(firstRequests, 4);
    EXPECT_EQ(first.Received, 1);
    EXPECT_EQ(first.Sent, 2);
    EXPECT_EQ(first.Conflicts, 0);
    const QStringList local{QStringLiteral("Buy milk/1"), QStringLiteral("Call Anna/1"),
                            QStringLiteral("Water the plants/1")};
    EXPECT_EQ(LocalSummaries(), local);
    EXPECT_EQ(PhoneSummaries(), (QStringList{QStringLiteral("Buy milk/NEEDS-ACTION"),
                                             QStringLiteral("Call Anna/NEEDS-ACTION"),
                                             QStringLiteral("Water the plants/NEEDS-ACTION")}));

    // Nothing changed on either side: nothing moves, and the round is cheap
    // (the token or ctag kept before this round's own writes may cost one
    // listing once).
    for (int round = 0; round < 2; ++round) {
        int requests = 0;
        const TSyncSummary idle = Round(&requests);
        EXPECT_EQ(idle.Received + idle.Sent + idle.Conflicts, 0) << round;
        EXPECT_LE(requests, 2) << round;
        EXPECT_EQ(LocalSummaries(), local);
    }
}

TEST_F(SyncRound, EditCompleteAndDeleteOnEachSideReachTheOther)
{
    for (const char* text : {"Edit here", "Complete here", "Delete here"})
        AddLocal(QString::fromUtf8(text));
    PhonePut("p-edit", "Edit there");
    PhonePut("p-complete", "Complete there");
    PhonePut("p-delete", "Delete there");
    Round();

    TItem edited = Local(QStringLiteral("Edit here"));
    edited.Text = QStringLiteral("Edited here");
    FRepository->Update(edited);
    TItem completed = Local(QStringLiteral("Complete here"));
    completed.Status = 2;
    FRepository->Update(completed);
    FRepository->Delete(Local(QStringLiteral("Delete here")));
    Phone({QStringLiteral("set"), QStringLiteral("p-edit"), QStringLiteral("SUMMARY"),
           QStringLiteral("Edited there")});
    Phone({QStringLiteral("set"), QStringLiteral("p-complete"), QStringLiteral("STATUS"),
           QStringLiteral("COMPLETED")});
    Phone({QStringLiteral("delete"), QStringLiteral("p-delete")});

    const TSyncSummary summary = Round();
    EXPECT_EQ(summary.Received, 3);
    EXPECT_EQ(summary.Sent, 3);
    EXPECT_EQ(summary.Conflicts, 0);
    EXPECT_EQ(LocalSummaries(),
              (QStringList{QStringLiteral("Complete here/2"), QStringLiteral("Complete there/2"),
                           QStringLiteral("Edited here/1"), QStringLiteral("Edited there/1")}));
    EXPECT_EQ(PhoneSummaries(), (QStringList{QStringLiteral("Complete here/COMPLETED"),
                                             QStringLiteral("Complete there/COMPLETED"),
                                             QStringLiteral("Edited here/NEEDS-ACTION"),
                                             QStringLiteral("Edited there/NEEDS-ACTION")}));
    const TSyncSummary after = Round();
    EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0);
}

TEST_F(SyncRound, ConflictsMergeFieldByFieldAndTheLaterChangeWinsAField)
{
    AddLocal(QStringLiteral("Same field"));
    AddLocal(QStringLiteral("Other fields"));
    Round();
    const QString sameUid = PhoneUid(QStringLiteral("Same field"));
    const QString otherUid = PhoneUid(QStringLiteral("Other fields"));

    // The same field on both sides: the phone's change is the later one.
    TItem same = Local(QStringLiteral("Same field"));
    same.Text = QStringLiteral("Set here");
    FRepository->Update(same);
    Phone({QStringLiteral("set"), sameUid, QStringLiteral("SUMMARY"), QStringLiteral("Set there")});
    Phone({QStringLiteral("set"), sameUid, QStringLiteral("LAST-MODIFIED"),
           QStringLiteral("20990101T000000Z")});
    // Different fields: each side's change stays.
    TItem other = Local(QStringLiteral("Other fields"));
    other.Priority = 1;
    FRepository->Update(other);
    Phone({QStringLiteral("set"), otherUid, QStringLiteral("STATUS"), QStringLiteral("COMPLETED")});

    const TSyncSummary summary = Round();
    EXPECT_EQ(summary.Conflicts, 2);
    EXPECT_EQ(LocalSummaries(),
              (QStringList{QStringLiteral("Other fields/2"), QStringLiteral("Set there/1")}));
    EXPECT_EQ(Local(QStringLiteral("Other fields")).Priority, 1);
    EXPECT_EQ(PhoneSummaries(), (QStringList{QStringLiteral("Other fields/COMPLETED"),
                                             QStringLiteral("Set there/NEEDS-ACTION")}));
    EXPECT_TRUE(Phone({QStringLiteral("get"), otherUid}).contains(QStringLiteral("PRIORITY:1")));
    EXPECT_TRUE(Journal().contains(QStringLiteral("Set here"))) << Journal().toStdString();
    const TSyncSummary after = Round();
    EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0);
}

TEST_F(SyncRound, ATaskDeletedOnOneSideAndEditedOnTheOtherIsKeptWithTheEdit)
{
    AddLocal(QStringLiteral("Deleted here"));
    AddLocal(QStringLiteral("Deleted there"));
    Round();
    const QString hereUid = PhoneUid(QStringLiteral("Deleted here"));
    const QString thereUid = PhoneUid(QStringLiteral("Deleted there"));

    FRepository->Delete(Local(QStringLiteral("Deleted here")));
    Phone({QStringLiteral("set"), hereUid, QStringLiteral("SUMMARY"),
           QStringLiteral("Edited there")});
    Phone({QStringLiteral("delete"), thereUid});
    TItem edited = Local(QStringLiteral("Deleted there"));
    edited.Text = QStringLiteral("Edited here");
    FRepository->Update(edited);

    Round();
    const QStringList local{QStringLiteral("Edited here/1"), QStringLiteral("Edited there/1")};
    EXPECT_EQ(LocalSummaries(), local);
    EXPECT_EQ(PhoneSummaries(), (QStringList{QStringLiteral("Edited here/NEEDS-ACTION"),
                                             QStringLiteral("Edited there/NEEDS-ACTION")}));
    const TSyncSummary after = Round();
    EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0);
    EXPECT_EQ(LocalSummaries(), local);
}

TEST_F(SyncRound, ChangesMadeHereWhileRoundsRunAreNeitherOverwrittenNorLeftUnsent)
{
    const qint64 id = AddLocal(QStringLiteral("Shared")).Id;
    Round();
    const QString uid = PhoneUid(QStringLiteral("Shared"));

    // The window, on a connection of its own, keeps changing the note while
    // the phone changes the summary and rounds run: the note it finds must
    // always be the one it wrote last.
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::atomic<int> regressions{0};
    std::thread window([&] {
        TItemRepository repository(FDatabase.Path(), std::chrono::seconds(10));
        while (!stop) {
            repository.Transaction([&](TSqliteConnection&) {
                std::optional<TItem> task = repository.LoadTask(id);
                const int last = written;
                if (!task || (last > 0 && task->Note != QStringLiteral("Note %1").arg(last)))
                    ++regressions;
                task->Note = QStringLiteral("Note %1").arg(last + 1);
                repository.Update(*task);
                written = last + 1;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    for (int round = 1; round <= 4; ++round) {
        Phone({QStringLiteral("set"), uid, QStringLiteral("SUMMARY"),
               QStringLiteral("Server %1").arg(round)});
        Round();
    }
    stop = true;
    window.join();
    Round();

    EXPECT_EQ(regressions, 0);
    const QString note = QStringLiteral("Note %1").arg(written.load());
    EXPECT_EQ(Local(QStringLiteral("Server 4")).Note, note);
    const QString item = Phone({QStringLiteral("get"), uid});
    EXPECT_TRUE(item.contains(QStringLiteral("SUMMARY:Server 4"))) << item.toStdString();
    EXPECT_TRUE(item.contains(QStringLiteral("DESCRIPTION:") + note)) << item.toStdString();
}

TEST_F(SyncRound, AnotherClientsPropertiesStayByteForByteWhenTheTaskIsUpdatedHere)
{
    const QByteArray kept = "CATEGORIES:Home,Garden\r\n"
                            "X-PHONE-COLOUR:teal\r\n"
                            "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Plants\r\n"
                            "TRIGGER:-PT15M\r\nEND:VALARM\r\n";
    PhonePut("phone-alarm", "Water the plants", kept);
    Round();

    TItem task = Local(QStringLiteral("Water the plants"));
    task.Text = QStringLiteral("Water the roses");
    task.Status = 2;
    FRepository->Update(task);
    EXPECT_EQ(Round().Sent, 1);
    // The item came in an XML reply, which turns CR LF into LF: what was
    // sent, kept as the synced copy, ends every line in CR LF again.
    QByteArray bare = Synced(QStringLiteral("Water the roses"));
    EXPECT_TRUE(bare.contains("X-PHONE-COLOUR:teal\r\n")) << bare.toStdString();
    bare.replace("\r\n", "");
    EXPECT_FALSE(bare.contains('\n')) << bare.toStdString();

    const QString item = Phone({QStringLiteral("get"), QStringLiteral("phone-alarm")});
    EXPECT_TRUE(item.contains(QStringLiteral("SUMMARY:Water the roses"))) << item.toStdString();
    EXPECT_TRUE(item.contains(QStringLiteral("STATUS:COMPLETED"))) << item.toStdString();
    QString normalized = item;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString expected = QString::fromUtf8(kept);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : expected.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(normalized.contains(line + u'\n')) << line.toStdString() << "\n"
                                                       << item.toStdString();
    // The server keeps properties in an order of its own; the alarm stays whole.
    EXPECT_TRUE(normalized.contains(
        QStringLiteral("BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Plants\nTRIGGER:-PT15M\n"
                       "END:VALARM\n")))
        << item.toStdString();
}

TEST_F(SyncRound, SetUpAnewOnAnotherServerWhosePathsLookTheSameEveryTaskGoesThereAndNoneIsLost)
{
    AddLocal(QStringLiteral("Buy milk"));
    AddLocal(QStringLiteral("Call Anna"));
    Round();
    TItem edited = Local(QStringLiteral("Call Anna"));
    edited.Text = QStringLiteral("Call Anna back");
    FRepository->Update(edited);

    // The same user and list name: the same paths, on another server.
    TCalDavServer other({false, {FListName + QStringLiteral(":VTODO")}});
    ASSERT_TRUE(other.Ready()) << other.Failure().toStdString();
    ASSERT_EQ(other.List(FListName).path(), List().path());
    TCalDavClient client({other.User(), other.Password(), {other.Root()}});
    const TSyncSummary moved = RunSyncRound(client, *FRepository, other.List(FListName));
    EXPECT_TRUE(moved.Succeeded()) << moved.Error.toStdString();
    EXPECT_EQ(moved.Sent, 2);
    EXPECT_EQ(moved.Received, 0);

    const QStringList local{QStringLiteral("Buy milk/1"), QStringLiteral("Call Anna back/1")};
    EXPECT_EQ(LocalSummaries(), local);
    const TCalDavPhone otherPhone(other.List(FListName), other.User(), other.Password());
    EXPECT_EQ(otherPhone.Summaries(), (QStringList{QStringLiteral("Buy milk/NEEDS-ACTION"),
                                                   QStringLiteral("Call Anna back/NEEDS-ACTION")}));
    // The first server keeps what it had.
    EXPECT_EQ(PhoneSummaries(), (QStringList{QStringLiteral("Buy milk/NEEDS-ACTION"),
                                             QStringLiteral("Call Anna/NEEDS-ACTION")}));
}

TEST_F(SyncRound, ChangesOnBothSidesWhileTheServerCannotBeReachedMeetOnceItCanAgain)
{
    AddLocal(QStringLiteral("Buy milk"));
    AddLocal(QStringLiteral("Call Anna"));
    Round();
    const QString annaUid = PhoneUid(QStringLiteral("Call Anna"));

    TItem done = Local(QStringLiteral("Buy milk"));
    done.Status = 2;
    FRepository->Update(done);
    AddLocal(QStringLiteral("Water plants"));
    Phone({QStringLiteral("set"), annaUid, QStringLiteral("SUMMARY"),
           QStringLiteral("Call Anna back")});
    ASSERT_TRUE(FServer.SetReachable(false));
    TCalDavClient client({FServer.User(), FServer.Password(), {FServer.Root()}});
    const TSyncSummary offline = RunSyncRound(client, *FRepository, List());
    EXPECT_FALSE(offline.Succeeded());
    EXPECT_TRUE(offline.Error.startsWith(QStringLiteral("Cannot reach")))
        << offline.Error.toStdString();
    EXPECT_EQ(LocalSummaries(),
              (QStringList{QStringLiteral("Buy milk/2"), QStringLiteral("Call Anna/1"),
                           QStringLiteral("Water plants/1")}));
    ASSERT_TRUE(FServer.SetReachable(true));

    const TSyncSummary back = Round();
    EXPECT_EQ(back.Received, 1);
    EXPECT_EQ(back.Sent, 2);
    const QStringList local{QStringLiteral("Buy milk/2"), QStringLiteral("Call Anna back/1"),
                            QStringLiteral("Water plants/1")};
    EXPECT_EQ(LocalSummaries(), local);
    EXPECT_EQ(PhoneSummaries(), (QStringList{QStringLiteral("Buy milk/COMPLETED"),
                                             QStringLiteral("Call Anna back/NEEDS-ACTION"),
                                             QStringLiteral("Water plants/NEEDS-ACTION")}));
}

TEST_F(SyncRound, TheServersOrderAndModificationTimesAreKeptHere)
{
    // The server lists its items in another order than their sort keys.
    PhonePut("phone-a", "Third", "X-APPLE-SORT-ORDER:30\r\n");
    PhonePut("phone-b", "First", "X-APPLE-SORT-ORDER:10\r\n");
    PhonePut("phone-c", "Second", "X-APPLE-SORT-ORDER:20\r\n");
    Round();
    const TItem first = Local(QStringLiteral("First"));
    const TItem second = Local(QStringLiteral("Second"));
    const TItem third = Local(QStringLiteral("Third"));
    EXPECT_LT(first.Pos, second.Pos);
    EXPECT_LT(second.Pos, third.Pos);

    Phone({QStringLiteral("set"), QStringLiteral("phone-c"), QStringLiteral("SUMMARY"),
           QStringLiteral("Second, changed")});
    Phone({QStringLiteral("set"), QStringLiteral("phone-c"), QStringLiteral("LAST-MODIFIED"),
           QStringLiteral("20250301T120000Z")});
    EXPECT_EQ(Round().Received, 1);
    const TItem changed = Local(QStringLiteral("Second, changed"));
    EXPECT_EQ(QDateTimeFromDateTime(changed.DateModification).toUTC(),
              QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(changed.Pos, second.Pos);
}

TEST_F(SyncRound, ATaskMovedHereTakesItsNewPlaceOnTheServerAndOnlyItIsSent)
{
    for (const char* text : {"A", "B", "C", "D"})
        AddLocal(QString::fromLatin1(text));
    Round();
    // D goes between A and B, as a move in the panel writes it: the
    // positions of the range shift.
    std::vector<TItem> tasks{Local(QStringLiteral("A")), Local(QStringLiteral("D")),
                             Local(QStringLiteral("B")), Local(QStringLiteral("C"))};
    std::vector<TItem*> moved;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].Pos = qint32(i + 1);
        moved.push_back(&tasks[i]);
    }
    FRepository->UpdatePositions(moved);

    int requests = 0;
    const TSyncSummary summary = Round(&requests);
    EXPECT_EQ(summary.Sent, 1);
    // The server's order, by the sort keys of its items.
    std::vector<std::pair<qint64, QString>> keyed;
    for (const QString& line : FPhone.List()) {
        const QString item = Phone({QStringLiteral("get"), line.section(u'\t', 0, 0)});
        const qsizetype at = item.indexOf(QStringLiteral("X-APPLE-SORT-ORDER:"));
        ASSERT_GE(at, 0) << item.toStdString();
        keyed.emplace_back(item.mid(at + 19).section(u'\n', 0, 0).trimmed().toLongLong(),
                           line.section(u'\t', 1, 1));
    }
    std::sort(keyed.begin(), keyed.end());
    QString order;
    for (const auto& entry : keyed)
        order += entry.second;
    EXPECT_EQ(order, QStringLiteral("ADBC"));
    const TSyncSummary after = Round();
    EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0);
}

TEST_F(SyncRound, ATaskMovedOnTheServerTakesItsNewPlaceHere)
{
    for (const char* text : {"A", "B", "C", "D"})
        AddLocal(QString::fromLatin1(text));
    Round();
    const auto keyOf = [this](const QString& text) {
        const QString item = Phone({QStringLiteral("get"), PhoneUid(text)});
        const qsizetype at = item.indexOf(QStringLiteral("X-APPLE-SORT-ORDER:"));
        return item.mid(at + 19).section(u'\n', 0, 0).trimmed().toLongLong();
    };
    // The phone puts D between A and B.
    Phone({QStringLiteral("set"), PhoneUid(QStringLiteral("D")),
           QStringLiteral("X-APPLE-SORT-ORDER"),
           QString::number((keyOf(QStringLiteral("A")) + keyOf(QStringLiteral("B"))) / 2)});
    EXPECT_EQ(Round().Received, 1);

    TItemList tasks;
    FRepository->Load(tasks);
    std::vector<const TItem*> order;
    for (const TItem* task : tasks)
        order.push_back(task);
    std::sort(order.begin(), order.end(),
              [](const TItem* a, const TItem* b) { return a->Pos < b->Pos; });
    QString texts;
    for (const TItem* task : order)
        texts += task->Text;
    EXPECT_EQ(texts, QStringLiteral("ADBC"));
    // The neighbours that moved down here are in step without a request.
    const TSyncSummary after = Round();
    EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0);
}

TEST_F(SyncRound, ARecurringTaskCompletedHereMovesOnToItsNextOccurrenceOnBothSides)
{
    PhonePut("phone-daily", "Water plants", "DUE;VALUE=DATE:20261214\r\nRRULE:FREQ=DAILY\r\n");
    Round();
    TItem task = Local(QStringLiteral("Water plants"));
    task.Status = 2;
    FRepository->Update(task);

    EXPECT_EQ(Round().Sent, 1);
    const QString item = Phone({QStringLiteral("get"), QStringLiteral("phone-daily")});
    EXPECT_TRUE(item.contains(QStringLiteral("DUE;VALUE=DATE:20261215"))) << item.toStdString();
    EXPECT_TRUE(item.contains(QStringLiteral("RRULE:FREQ=DAILY"))) << item.toStdString();
    EXPECT_EQ(PhoneSummaries(), QStringList{QStringLiteral("Water plants/NEEDS-ACTION")});
    // Here too the task is to do again, due the next day.
    const TItem next = Local(QStringLiteral("Water plants"));
    EXPECT_EQ(next.Status, 1);
    EXPECT_EQ(QDateFromDateTime(next.DueDate), QDate(2026, 12, 15));
    const TSyncSummary after = Round();
    EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0);
}

// A rule that gives no next occurrence within the search's reach (second by
// second up to a day that only leap years have) leaves the task done, sent
// so, with one journal line, and the round goes on.
TEST_F(SyncRound, ARecurringTaskWhoseRuleGivesNoLaterDateIsSentDoneWithAJournalLine)
{
    PhonePut("phone-leap", "Leap day",
             "DTSTART:20250301T100000\r\nDUE:20250301T110000\r\n"
             "RRULE:FREQ=SECONDLY;BYYEARDAY=366\r\n");
    Round();
    TItem task = Local(QStringLiteral("Leap day"));
    task.Status = 2;
    FRepository->Update(task);

    EXPECT_EQ(Round().Sent, 1);
    EXPECT_EQ(PhoneSummaries(), QStringList{QStringLiteral("Leap day/COMPLETED")});
    EXPECT_EQ(Local(QStringLiteral("Leap day")).Status, 2);
    EXPECT_EQ(
        Journal().count(QStringLiteral("\"Leap day\" repeats, but its rule gives no later date")),
        1)
        << Journal().toStdString();
    const TSyncSummary after = Round();
    EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0);
}

// An item nested deeper than Notavo reads is passed over with a journal line
// that names it and its line; the other items of the round arrive.
TEST_F(SyncRound, ADamagedItemIsPassedOverWithAJournalLineAndTheOthersArrive)
{
    // The list's sync token, so that the next round asks for what changed.
    Round();
    PhonePut("phone-fine", "Call Anna");
    const QByteArray deep = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Deep//EN\r\n"
                            "BEGIN:VTODO\r\nUID:phone-deep\r\nDTSTAMP:20250301T100000Z\r\n"
                            "SUMMARY:Deep\r\n" +
                            QByteArray("BEGIN:X-A\r\n").repeated(40) +
                            QByteArray("END:X-A\r\n").repeated(40) +
                            "END:VTODO\r\nEND:VCALENDAR\r\n";
    FPhone.Run({QStringLiteral("put"), QStringLiteral("phone-deep")}, deep);

    const TSyncSummary summary = Round();
    EXPECT_EQ(summary.Received, 1);
    EXPECT_EQ(LocalSummaries(), QStringList{QStringLiteral("Call Anna/1")});
    const QString journal = Journal();
    EXPECT_TRUE(journal.contains(QRegularExpression(
        QStringLiteral("is damaged and was passed over: line \\d+: components nested deeper"))))
        << journal.toStdString();
}

// Long lists: every task crosses once, and a round with nothing changed stays
// as cheap as with a few tasks.
constexpr int kManyTasks = 5000;
// Radicale checks the UID of every new item against all the items of the
// list, so a PUT costs it more the longer the list: hundreds of tasks sent
// one PUT each already take it seconds, thousands would take many minutes.
constexpr int kManySent = 300;

// "Task 1/STATUS" to "Task COUNT/STATUS", sorted.
QStringList ManySummaries(int count, const QString& status)
{
    QStringList summaries;
    for (int number = 1; number <= count; ++number)
        summaries << QStringLiteral("Task %1/").arg(number) + status;
    summaries.sort();
    return summaries;
}

TEST_F(SyncRound, FiveThousandServerTasksArriveOnceAndAnUnchangedRoundStaysCheap)
{
    ASSERT_TRUE(FServer.StoreTasks(FListName, kManyTasks));

    EXPECT_EQ(Round().Received, kManyTasks);
    const QStringList local = LocalSummaries();
    ASSERT_EQ(local.size(), kManyTasks);
    EXPECT_TRUE(local == ManySummaries(kManyTasks, QStringLiteral("1")));

    int requests = 0;
    const TSyncSummary idle = Round(&requests);
    EXPECT_EQ(idle.Received + idle.Sent + idle.Conflicts, 0);
    EXPECT_LE(requests, 2);
    EXPECT_EQ(LocalSummaries().size(), kManyTasks);
}

TEST_F(SyncRound, HundredsOfLocalTasksReachAnEmptyListOnce)
{
    // Written in one transaction, as a restore or an import writes them.
    const TDateTime now = Clock::Now();
    std::vector<TItem> tasks(kManySent);
    for (int number = 1; number <= kManySent; ++number) {
        TItem& task = tasks[std::size_t(number - 1)];
        task.Text = QStringLiteral("Task %1").arg(number);
        task.Status = 1;
        task.Pos = number;
        task.DateCreation = now;
        task.DateModification = now;
    }
    FRepository->InsertAsTheyAre(tasks);

    EXPECT_EQ(Round().Sent, kManySent);
    const QStringList server = PhoneSummaries();
    ASSERT_EQ(server.size(), kManySent);
    EXPECT_TRUE(server == ManySummaries(kManySent, QStringLiteral("NEEDS-ACTION")));

    // The round's own writes may cost one listing once; then nothing moves.
    for (int round = 0; round < 2; ++round) {
        const TSyncSummary after = Round();
        EXPECT_EQ(after.Received + after.Sent + after.Conflicts, 0) << round;
    }
    EXPECT_EQ(LocalSummaries().size(), kManySent);
}

TEST_F(SyncRound, AWrongPasswordStopsTheRoundWithItsReason)
{
    AddLocal(QStringLiteral("Stays here"));
    TCalDavClient client({FServer.User(), QStringLiteral("wrong"), {FServer.Root()}});
    const TSyncSummary summary = RunSyncRound(client, *FRepository, List());
    EXPECT_FALSE(summary.Succeeded());
    EXPECT_TRUE(summary.Unauthorized);
    EXPECT_EQ(LocalSummaries(), QStringList{QStringLiteral("Stays here/1")});
    EXPECT_EQ(Round().Sent, 1);
}

} // namespace
