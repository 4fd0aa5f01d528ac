#pragma once

#include "store/DateTime.h"

#include <QString>
#include <sqlite3.h>
#include <string_view>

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
    // A value read by another statement, with its type.
    void BindValue(const char* name, const sqlite3_value* value);

    // Steps to the next row; false when there is none left.
    bool Step();
    // Runs a statement that returns no rows, then resets it.
    void Execute();
    // Makes the statement ready for the next run and releases its locks.
    void Reset() noexcept;

    // Column readers of the current row, inline: Load calls them for every
    // value. NULL gives 0 or the empty string.
    qint32 ColumnInt(int column) const { return sqlite3_column_int(FStatement, column); }
    qint64 ColumnInt64(int column) const { return sqlite3_column_int64(FStatement, column); }
    QString ColumnText(int column) const;
    // A date-time column in the stored form.
    TDateTime ColumnDateTime(int column) const;
    // The value as it is stored, valid until the next step.
    sqlite3_value* ColumnValue(int column) const
    {
        return sqlite3_column_value(FStatement, column);
    }

private:
    void Check(int result) const;
    int ParameterIndex(const char* name) const;

    const TSqliteConnection& FConnection;
    sqlite3_stmt* FStatement = nullptr;
};

inline QString TSqliteStatement::ColumnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStatement, column));
    const int size = sqlite3_column_bytes(FStatement, column);
    return size > 0 ? QString::fromUtf8(text, size) : QString();
}

inline TDateTime TSqliteStatement::ColumnDateTime(int column) const
{
    // The connection is opened without SQLite's mutex, so the column's value
    // can be read directly: one call into the statement instead of two.
    sqlite3_value* value = sqlite3_column_value(FStatement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return DateTimeFromStoredNumber(sqlite3_value_double(value));
    default:
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return DateTimeFromStoredText(
            std::string_view(text, std::size_t(sqlite3_value_bytes(value))));
    }
}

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
