/*
 * Runs the safety snapshots against real database files in a per-user folder that the fixture
 * owns. SetUp writes a database with the base schema and one row, so the first OpenUserTasks in a
 * test upgrades it and leaves an upgrade snapshot. From there each test moves the clock, provokes
 * an event or a failure, and compares the sorted listing of the backup folder with what it
 * expects; the failure tests also compare the database byte by byte.
 */
#include "services/SafetySnapshot.h"

#include "../store/QtPrinters.h"
#include "../store/TestDatabase.h"
#include "TempAppData.h"
#include "store/Clock.h"
#include "store/DatabaseError.h"
#include "store/ItemRepository.h"
#include "store/SnapshotStore.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The per-user folder of a test, its clock stopped at Now.
class SafetySnapshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda reads Now at each call, so a test moves the clock just by assigning Now. It
        // holds a pointer to the fixture, which is why TearDown has to reset the clock before the
        // fixture goes.
        Clock::SetForTests([this] { return Now; });
        ASSERT_TRUE(QDir().mkpath(App.UserFolder() + "data"));
        TRawConnection(Database()).Exec(BaseSchemaSql);
        TRawConnection(Database()).Exec("INSERT INTO liste (item, status) VALUES ('mine', 1)");
    }
    void TearDown() override { Clock::Reset(); }

    QString Database() const { return App.UserFolder() + "data/liste.db"; }
    QString Backups() const { return App.UserFolder() + "backups/"; }
    QStringList Listed() const { return QDir(Backups()).entryList(QDir::Files, QDir::Name); }
    QByteArray Bytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const TempAppData App;
    QDateTime Now{QDate(2026, 12, 14), QTime(9, 30, 0)};
};

TEST_F(SafetySnapshots, AFileThatFailsEveryCommandPushesNoSnapshotOut)
{
    // Ten events: the upgrade at the first opening, one before a restore and
    // purges.
    {
        const std::unique_ptr<TItemRepository> tasks = OpenUserTasks();
        for (const char* reason :
             {"restore", "purge", "purge", "purge", "purge", "purge", "purge", "purge", "purge"}) {
            // File names carry the time to the second, so each step gives a new name: 09:30:00
            // plus one second becomes 093001_restore.
            Now = Now.addSecs(1);
            ASSERT_TRUE(TakeSafetySnapshot(*tasks, reason));
        }
    }
    const QStringList kept = Listed();
    ASSERT_EQ(kept.size(), 10);
    ASSERT_TRUE(kept.contains("2026-12-14_093001_restore.db"));

    // A liste that no upgrade can add a column to: a view of the seven columns.
    QFile::remove(Database());
    TRawConnection(Database())
        .Exec(QString::fromLatin1(BaseSchemaSql).replace("TABLE liste", "TABLE tasks") +
              "; CREATE VIEW liste AS SELECT * FROM tasks");
    const QByteArray broken = Bytes(Database());
    // Twelve failures outnumber the ten kept files, so one snapshot per failed opening would be
    // enough to change the listing.
    for (int i = 0; i < 12; ++i) {
        Now = Now.addSecs(1);
        EXPECT_THROW(OpenUserTasks(), EDatabaseError);
    }
    EXPECT_EQ(Listed(), kept);
    EXPECT_EQ(Bytes(Database()), broken);
}

TEST_F(SafetySnapshots, ARefusedRestoreTakesNoSnapshotAndChangesNothing)
{
    const std::unique_ptr<TItemRepository> tasks = OpenUserTasks();
    const QStringList before = Listed();
    const QByteArray current = Bytes(Database());
    const TTestDatabase huge;
    huge.Exec(QStringLiteral("INSERT INTO liste (item, note, status) VALUES ('x', zeroblob(%1), 1)")
                  .arg(50 << 20));
    // With a new second, a snapshot taken by mistake would get its own name and show up in the
    // listing.
    Now = Now.addSecs(1);

    EXPECT_THROW(RestoreTasks(*tasks, huge.Path()), EDatabaseError);

    EXPECT_EQ(Listed(), before);
    EXPECT_EQ(Bytes(Database()), current);
}

TEST_F(SafetySnapshots, AStartRemovesWhatAnInterruptedSnapshotLeft)
{
    const std::unique_ptr<TItemRepository> tasks = OpenUserTasks();
    const QString snapshot = Snapshots::NameOf(Now.addDays(-1), Snapshots::kPurge);
    const QString left = Snapshots::NameOf(Now.addSecs(-5), Snapshots::kPurge) + ".part";
    ASSERT_TRUE(QDir().mkpath(Backups()));
    for (const QString& name : {snapshot, left, QStringLiteral("notes.part")}) {
        QFile file(Backups() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("partial");
    }

    TakeDailySnapshot(*tasks);

    // The digits of the dated names sort before "notes.part". That file stays, so the ending alone
    // does not get a file removed.
    EXPECT_EQ(Listed(), QStringList({snapshot, Snapshots::NameOf(Now, Snapshots::kDaily),
                                     Snapshots::NameOf(Now, Snapshots::kUpgrade), "notes.part"}));
}

} // namespace
