/*
 * Owns one SQLite handle with four prepared transaction statements and turns failed calls into
 * EDatabaseError. Both constructors use Open, which either makes everything ready or closes what
 * it has and throws, since no destructor runs after a failed constructor. Begin and BeginWriting
 * do nothing inside an open transaction, so nested callers share it and it is committed once.
 */
#include "store/SqliteConnection.h"

#include "store/DatabaseError.h"

#include <QFile>
#include <sqlite3.h>
#include <utility>

TSqliteConnection::TSqliteConnection(const QString& path, std::chrono::milliseconds busyTimeout,
                                     bool readOnly)
{
    // Never SQLITE_OPEN_CREATE.
    Open(QFile::encodeName(path), readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
         busyTimeout);
}

TSqliteConnection::TSqliteConnection(TTemporary)
{
    // An empty name asks SQLite for a private file of its own, unlinked at once.
    Open(QByteArray(""), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, std::chrono::milliseconds(0));
}

void TSqliteConnection::Open(const QByteArray& name, int flags,
                             std::chrono::milliseconds busyTimeout)
{
    // One thread uses the connection, so SQLite's own locking of every call is
    // left out.
    const int result =
        sqlite3_open_v2(name.constData(), &FDb, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        // SQLite normally sets the handle even when opening fails, and the message lives in it, so
        // it is copied before Close. The handle is null only when memory for it ran out.
        const QString message =
            QString::fromUtf8(FDb ? sqlite3_errmsg(FDb) : sqlite3_errstr(result));
        Close();
        throw EDatabaseError(message);
    }
    try {
        if (sqlite3_busy_timeout(FDb, int(busyTimeout.count())) != SQLITE_OK)
            ThrowLastError();
        for (auto [statement, sql] :
             {std::pair{&FBegin, "BEGIN"}, std::pair{&FBeginWriting, "BEGIN IMMEDIATE"},
              std::pair{&FCommit, "COMMIT"}, std::pair{&FRollback, "ROLLBACK"}})
            if (sqlite3_prepare_v2(FDb, sql, -1, statement, nullptr) != SQLITE_OK)
                ThrowLastError();
    } catch (...) {
        Close();
        throw;
    }
}

TSqliteConnection::~TSqliteConnection()
{
    Close();
}

void TSqliteConnection::Close() noexcept
{
    // SQLite ignores null here, which matters when Open fails halfway. The pointers are not
    // cleared, so this may run only once per object.
    sqlite3_finalize(FRollback);
    sqlite3_finalize(FCommit);
    sqlite3_finalize(FBeginWriting);
    sqlite3_finalize(FBegin);
    sqlite3_close_v2(FDb);
}

void TSqliteConnection::DistrustSchema()
{
    for (const int option : {SQLITE_DBCONFIG_ENABLE_TRIGGER, SQLITE_DBCONFIG_ENABLE_VIEW,
                             SQLITE_DBCONFIG_TRUSTED_SCHEMA})
        sqlite3_db_config(FDb, option, 0, nullptr);
    sqlite3_db_config(FDb, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

void TSqliteConnection::Execute(const char* sql)
{
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        ThrowLastError();
}

void TSqliteConnection::Run(sqlite3_stmt* statement)
{
    // For statements that return no rows: a row would count as a failure. The reset on both paths
    // makes the statement ready for its next run.
    const int result = sqlite3_step(statement);
    if (result != SQLITE_DONE) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(FDb));
        sqlite3_reset(statement);
        throw EDatabaseError(message);
    }
    sqlite3_reset(statement);
}

void TSqliteConnection::Begin()
{
    if (!InTransaction())
        Run(FBegin);
}

void TSqliteConnection::BeginWriting()
{
    // BEGIN IMMEDIATE takes the write lock now, so a busy database fails here and not at a later
    // write; a plain BEGIN takes no lock yet.
    if (!InTransaction())
        Run(FBeginWriting);
}

void TSqliteConnection::Commit()
{
    Run(FCommit);
}

void TSqliteConnection::CommitQuietly() noexcept
{
    if (InTransaction()) {
        sqlite3_step(FCommit);
        sqlite3_reset(FCommit);
    }
}

void TSqliteConnection::RollbackQuietly() noexcept
{
    // After some errors, such as a full disk, SQLite has already rolled back by itself, and a
    // further ROLLBACK would be an error.
    if (InTransaction()) {
        sqlite3_step(FRollback);
        sqlite3_reset(FRollback);
    }
}

bool TSqliteConnection::InTransaction() const
{
    return sqlite3_get_autocommit(FDb) == 0;
}

void TSqliteConnection::CopyFrom(const TSqliteConnection& source)
{
    sqlite3_backup* backup = sqlite3_backup_init(FDb, "main", source.FDb, "main");
    if (backup == nullptr)
        ThrowLastError();
    // -1 copies all pages in one step. Finish must follow even a failed step, to free the backup;
    // it does not report a busy or locked step, so that result is tested on its own.
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errstr(stepped)));
    if (finished != SQLITE_OK)
        ThrowLastError();
}

qint64 TSqliteConnection::LastInsertRowId() const
{
    return sqlite3_last_insert_rowid(FDb);
}

void TSqliteConnection::ThrowLastError() const
{
    // Call it directly after the failed call, since a later one on this connection replaces the
    // message.
    throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(FDb)));
}
