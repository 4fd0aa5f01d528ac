/*
 * Checks the copies of the task database that the panel puts in its backups folder: one on the
 * first start of a day, one before a purge and one before a restore. The file names carry the time
 * of the test's clock and the reason, so tests move Now and then expect an exact name. What a copy
 * or the live database holds is read straight from the file with StoredTexts, apart from what the
 * lists show.
 */
#include "PanelFixture.h"

#include <QTest>

namespace {

// Opened read-only, so a missing file is not created: the statement then stays null, the loop ends
// at once and the list comes back empty.
QStringList StoredTexts(const QString& path)
{
    QStringList texts;
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT item FROM liste ORDER BY id", -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW)
        texts << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
    sqlite3_finalize(select);
    sqlite3_close(db);
    return texts;
}

// Backups() ends in a slash, ready for a file name. The stamps start with the year, so sorting by
// name is also sorting by time.
class PanelSnapshotTest : public PanelTest
{
protected:
    QString Backups() const { return App.UserFolder() + QStringLiteral("backups/"); }
    QStringList Snapshots() const { return QDir(Backups()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(PanelSnapshotTest, TheFirstStartOfEachDayTakesOneSnapshot)
{
    Start(QStringLiteral("date"), {{QStringLiteral("A")}});
    EXPECT_EQ(Snapshots(), QStringList{QStringLiteral("2024-05-10_143000_daily.db")});
    // value(0) gives a default string when there is no snapshot, where at(0) would stop the whole
    // run, so the test just fails here.
    EXPECT_EQ(StoredTexts(Backups() + Snapshots().value(0)), QStringList{QStringLiteral("A")});

    Panel.reset();
    // Still the same day at 15:30, so the second start adds nothing.
    Now = Now.addSecs(3600);
    Open();
    EXPECT_EQ(Snapshots().size(), 1);

    Panel.reset();
    // The stamp pads each part to two digits: 08:05:09 becomes 080509.
    Now = QDateTime(Today.addDays(1), QTime(8, 5, 9));
    Open();
    EXPECT_EQ(Snapshots(), (QStringList{QStringLiteral("2024-05-10_143000_daily.db"),
                                        QStringLiteral("2024-05-11_080509_daily.db")}));
}

TEST_F(PanelSnapshotTest, APurgeIsPrecededByASnapshotOnlyOnceConfirmed)
{
    Start(QStringLiteral("date"),
          {{QStringLiteral("A")}, {QStringLiteral("B"), 2}, {QStringLiteral("C"), 2}});
    // 14:30:00 plus 61 seconds is 14:31:01, which gives the purge its stamp of 143101, apart from
    // the start's 143000.
    Now = Now.addSecs(61);
    Edit()->setFocus();
    // The answer is queued before the key press, because the box opens and is answered while that
    // press is being handled.
    Boxes.Queue("btnNo");
    QTest::keyClick(Edit(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(Boxes.Take().size(), 1U);
    // Still only the daily one: a refused purge leaves no copy behind.
    EXPECT_EQ(Snapshots().size(), 1);

    Boxes.Queue("btnYes");
    QTest::keyClick(Edit(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(Boxes.Take().size(), 1U);
    const QString purge = QStringLiteral("2024-05-10_143101_purge.db");
    ASSERT_TRUE(Snapshots().contains(purge)) << Snapshots().join(' ').toStdString();
    // The copy holds the done tasks B and C too, so it was taken before they were deleted. Only A
    // is left in the live file.
    EXPECT_EQ(StoredTexts(Backups() + purge),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(Stored().size(), 1U);
}

TEST_F(PanelSnapshotTest, AFailedSnapshotIsJournalledAndStopsNeitherTheStartNorThePurge)
{
    // A file where the folder should be: no snapshot can be written.
    QDir().mkpath(App.UserFolder());
    // The folder's path without its closing slash, taken by a plain file.
    QFile blocker(Backups().chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Start(QStringLiteral("date"), {{QStringLiteral("A")}, {QStringLiteral("B"), 2}});
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("A")});

    Edit()->setFocus();
    Boxes.Queue("btnYes");
    QTest::keyClick(Edit(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(Boxes.Take().size(), 1U);
    EXPECT_EQ(Texts(List2()), QStringList());
    EXPECT_EQ(Stored().size(), 1U);

    QFile journal(App.UserFolder() + QStringLiteral("Notavo.log"));
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(journal.readAll());
    // Each failed attempt leaves one line that names its reason: the start gives daily, the purge
    // gives purge.
    EXPECT_EQ(lines.count(QStringLiteral("Instantané impossible (daily) : ")), 1)
        << lines.toStdString();
    EXPECT_EQ(lines.count(QStringLiteral("Instantané impossible (purge) : ")), 1)
        << lines.toStdString();
}

TEST_F(PanelSnapshotTest, ARestoreShowsTheRestoredTasksAndKeepsTheCurrentOnes)
{
    Start(QStringLiteral("date"), {{QStringLiteral("Now")}});
    const QString daily = Backups() + Snapshots().value(0);
    {
        // The tasks of the snapshot as they were.
        sqlite3* db = nullptr;
        // The snapshot is changed by hand so that its tasks differ from the current one. Otherwise
        // a restore that did nothing would pass.
        sqlite3_open_v2(QFile::encodeName(daily).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        Exec(db, "DELETE FROM liste");
        Exec(db, "INSERT INTO liste (item, status) VALUES ('Old', 1), ('Older', 2)");
        sqlite3_close(db);
    }
    // Gives the copy made before the restore a stamp of its own, 143005.
    Now = Now.addSecs(5);

    // RestoreFrom returns the message of what went wrong, so a restore that worked returns no
    // text.
    EXPECT_EQ(Panel->RestoreFrom(daily), QString());

    // The lists are read from the same panel, without reopening it: the restore itself has to
    // reload them, the done task into the second list.
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("Old")});
    EXPECT_EQ(Texts(List2()), QStringList{QStringLiteral("Older")});
    EXPECT_EQ(StoredTexts(DatabasePath()),
              (QStringList{QStringLiteral("Old"), QStringLiteral("Older")}));
    const QString kept = Backups() + QStringLiteral("2024-05-10_143005_restore.db");
    EXPECT_EQ(StoredTexts(kept), QStringList{QStringLiteral("Now")});

    // A file that is not a task database changes nothing.
    QFile text(App.UserFolder() + QStringLiteral("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Old\nOlder\n");
    text.close();
    // Compared again after the refusal: the file has to be turned down before a copy of the
    // current tasks is made.
    const QStringList before = Snapshots();
    EXPECT_TRUE(
        Panel->RestoreFrom(text.fileName()).contains(QStringLiteral("not a Notavo database")));
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("Old")});
    EXPECT_EQ(StoredTexts(DatabasePath()),
              (QStringList{QStringLiteral("Old"), QStringLiteral("Older")}));
    EXPECT_EQ(Snapshots(), before);
}

} // namespace
