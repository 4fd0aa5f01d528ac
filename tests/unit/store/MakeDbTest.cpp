/*
 * Runs the notavo_makedb program as a child process and inspects the database file it leaves. A
 * good script must replace an older output with a table that TItemRepository can open and write
 * to. A bad or absent script must give exit code 1, a message, and no output file.
 */
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "store/ItemRepository.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct TRun
{
    int ExitCode;
    QString Errors;
};

TRun MakeDb(const QString& sqlFile, const QString& output)
{
    QProcess process;
    process.start(QStringLiteral(NOTAVO_MAKEDB), {sqlFile, output});
    process.waitForFinished();
    // A crash is reported as -1, which matches neither expected exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(MakeDb, ShippedDatabaseHasTheBaseTableAndOpens)
{
    const TTestDatabase db(nullptr);
    db.SetBytes("an older output");

    const TRun run = MakeDb(QStringLiteral(LISTE_SQL), db.Path());

    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(db.ColumnNames(), QStringList({"id", "id_source", "item", "note", "date_creation",
                                             "date_modification", "status"}));
    TItemRepository repository(db.Path());
    TItem item;
    repository.Insert(item);
    EXPECT_EQ(item.Id, 1);
    // The script creates seven columns; once the repository has opened the file there are ten.
    EXPECT_EQ(db.ColumnNames().size(), 10);
}

TEST(MakeDb, FailureLeavesNoOutput)
{
    const TTestDatabase db(nullptr);
    const QString sqlFile = db.Folder() + "/broken.sql";
    QFile sql(sqlFile);
    ASSERT_TRUE(sql.open(QIODevice::WriteOnly));
    // The first statement is valid and the second is cut off, so the failure comes after part of
    // the script could already have run.
    sql.write("CREATE TABLE liste (id INTEGER PRIMARY KEY);\nCREATE TABLE oops (");
    sql.close();

    for (const QString& source : QStringList{sqlFile, db.Folder() + "/missing.sql"}) {
        // Written anew for each source, so that the missing file afterwards shows a removal.
        db.SetBytes("an older output");
        const TRun run = MakeDb(source, db.Path());
        EXPECT_EQ(run.ExitCode, 1) << source.toStdString();
        EXPECT_TRUE(run.Errors.startsWith("notavo_makedb: ")) << run.Errors.toStdString();
        EXPECT_FALSE(QFile::exists(db.Path())) << source.toStdString();
    }
}

} // namespace
