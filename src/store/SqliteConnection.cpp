#include "store/SqliteConnection.h"

#include "store/DatabaseError.h"

#include <QFile>
#include <sqlite3.h>

TSqliteConnection::TSqliteConnection(const QString& path)
{
    const int result =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &FDb, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        const QString message =
            QString::fromUtf8(FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(result));
        sqlite3_close(FDb);
        throw EDatabaseError(message);
    }
}

TSqliteConnection::~TSqliteConnection()
{
    sqlite3_close_v2(FDb);
}

void TSqliteConnection::Execute(const char* sql)
{
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowLastError();
}

void TSqliteConnection::Begin()
{
    if (!InTransaction())
        Execute("BEGIN");
}

void TSqliteConnection::Commit()
{
    Execute("COMMIT");
}

void TSqliteConnection::CommitQuietly() noexcept
{
    if (InTransaction())
        sqlite3_exec(FDb, "COMMIT", nullptr, nullptr, nullptr);
}

void TSqliteConnection::RollbackQuietly() noexcept
{
    if (InTransaction())
        sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool TSqliteConnection::InTransaction() const
{
    return sqlite3_get_autocommit(FDb) == 0;
}

qint64 TSqliteConnection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(FDb);
}

void TSqliteConnection::ThrowLastError() const
{
    throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(FDb)));
}
