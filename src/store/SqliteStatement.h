#pragma once

#include "store/DateTime.h"

#include <QString>

struct sqlite3_stmt;
class TSqliteConnection;

// One prepared statement with named parameters (":name"), reusable: it is
// reset after every run. Every failure throws EDatabaseError with SQLite's
// own error text.
class TSqliteStatement final
{
public:
    TSqliteStatement(const TSqliteConnection& connection, const char* sql);
    ~TSqliteStatement();
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    void BindInt(const char* name, qint32 value);
    void BindInt64(const char* name, qint64 value);
    void BindDouble(const char* name, double value);
    // UTF-8 text; an empty string binds as empty text, not NULL.
    void BindText(const char* name, const QString& value);
    void BindNull(const char* name);

    // Steps to the next row; false when there is none left.
    bool Step();
    // Runs a statement that returns no rows, then resets it.
    void Execute();
    // Makes the statement ready for the next run and releases its locks.
    void Reset() noexcept;

    // Column readers of the current row. NULL gives 0 or the empty string.
    qint32 ColumnInt(int column) const;
    qint64 ColumnInt64(int column) const;
    QString ColumnText(int column) const;
    // A date-time column in the stored form.
    TDateTime ColumnDateTime(int column) const;

private:
    void Check(int result) const;
    int ParameterIndex(const char* name) const;

    const TSqliteConnection& FConnection;
    sqlite3_stmt* FStatement = nullptr;
};

// Resets a statement when leaving a scope, whatever happens.
class TStatementReset final
{
public:
    explicit TStatementReset(TSqliteStatement& statement) : FStatement(statement) {}
    ~TStatementReset() { FStatement.Reset(); }
    TStatementReset(const TStatementReset&) = delete;
    TStatementReset& operator=(const TStatementReset&) = delete;

private:
    TSqliteStatement& FStatement;
};
