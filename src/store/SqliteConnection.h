#pragma once

#include <QString>

struct sqlite3;

// One open connection to an existing SQLite file, with its transaction.
// Every failure throws EDatabaseError with SQLite's own error text.
class TSqliteConnection final
{
public:
    // Opens the file for reading and writing; never creates it.
    explicit TSqliteConnection(const QString& path);
    // Closes the connection; an open transaction is rolled back by SQLite.
    ~TSqliteConnection();
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    sqlite3* Handle() const { return FDb; }

    // Runs statements without parameters or rows.
    void Execute(const char* sql);
    // Begins a transaction unless one is open already.
    void Begin();
    void Commit();
    // Ends an open transaction without letting a failure out.
    void CommitQuietly() noexcept;
    void RollbackQuietly() noexcept;
    bool InTransaction() const;
    qint64 LastInsertRowId() const;

    // Throws the connection's last error.
    [[noreturn]] void ThrowLastError() const;

private:
    sqlite3* FDb = nullptr;
};
