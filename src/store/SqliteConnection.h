#pragma once

#include <QString>
#include <chrono>

struct sqlite3;
struct sqlite3_stmt;

// One open connection to an existing SQLite file, with its transaction; for
// use by one thread at a time.
// Every failure throws EDatabaseError with SQLite's own error text.
class TSqliteConnection final
{
public:
    // Opens the file for reading and writing, or for reading only when
    // readOnly is set; never creates it. A statement that meets another
    // process's lock waits up to busyTimeout for it.
    TSqliteConnection(const QString& path, std::chrono::milliseconds busyTimeout,
                      bool readOnly = false);
    // A new, empty database of this connection alone, in a file readable by
    // the user alone that SQLite makes for it and removes when it closes.
    struct TTemporary
    {
    };
    explicit TSqliteConnection(TTemporary);
    // Closes the connection; an open transaction is rolled back by SQLite.
    ~TSqliteConnection();
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    sqlite3* Handle() const { return FDb; }

    // For a file from outside: its schema is data, not code. Its views and
    // triggers never run, and its SQL may call only functions without side
    // effects.
    void DistrustSchema();

    // Runs statements without parameters or rows.
    void Execute(const char* sql);
    // Begins a transaction unless one is open already.
    void Begin();
    // The same, holding the write lock from the start: what the transaction
    // reads stays so until it writes, whatever another connection does.
    void BeginWriting();
    void Commit();
    // Ends an open transaction without letting a failure out.
    void CommitQuietly() noexcept;
    void RollbackQuietly() noexcept;
    bool InTransaction() const;
    qint64 LastInsertRowId() const;

    // Throws the connection's last error.
    [[noreturn]] void ThrowLastError() const;

    // Copies every page of source's main database over this connection's,
    // in one write transaction with SQLite's online backup. Nothing may be
    // open on this connection meanwhile.
    void CopyFrom(const TSqliteConnection& source);

private:
    void Open(const QByteArray& name, int flags, std::chrono::milliseconds busyTimeout);
    // Steps a statement once and resets it; throws on a failure.
    void Run(sqlite3_stmt* statement);
    void Close() noexcept;

    sqlite3* FDb = nullptr;
    // Transaction control, prepared once: it runs around every operation.
    sqlite3_stmt* FBegin = nullptr;
    sqlite3_stmt* FBeginWriting = nullptr;
    sqlite3_stmt* FCommit = nullptr;
    sqlite3_stmt* FRollback = nullptr;
};
