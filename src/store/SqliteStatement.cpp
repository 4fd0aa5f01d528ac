#include "store/SqliteStatement.h"

#include "store/SqliteConnection.h"

#include <sqlite3.h>
#include <string_view>

TSqliteStatement::TSqliteStatement(const TSqliteConnection& connection, const char* sql)
    : FConnection(connection)
{
    Check(sqlite3_prepare_v2(connection.Handle(), sql, -1, &FStatement, nullptr));
}

TSqliteStatement::~TSqliteStatement()
{
    sqlite3_finalize(FStatement);
}

void TSqliteStatement::BindInt(const char* name, qint32 value)
{
    Check(sqlite3_bind_int(FStatement, ParameterIndex(name), value));
}

void TSqliteStatement::BindInt64(const char* name, qint64 value)
{
    Check(sqlite3_bind_int64(FStatement, ParameterIndex(name), value));
}

void TSqliteStatement::BindDouble(const char* name, double value)
{
    Check(sqlite3_bind_double(FStatement, ParameterIndex(name), value));
}

void TSqliteStatement::BindText(const char* name, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // A null QByteArray may have no data pointer, and a null pointer binds NULL.
    const char* text = utf8.isNull() ? "" : utf8.constData();
    Check(sqlite3_bind_text(FStatement, ParameterIndex(name), text, int(utf8.size()),
                            SQLITE_TRANSIENT));
}

void TSqliteStatement::BindNull(const char* name)
{
    Check(sqlite3_bind_null(FStatement, ParameterIndex(name)));
}

bool TSqliteStatement::Step()
{
    const int result = sqlite3_step(FStatement);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        FConnection.ThrowLastError();
    return false;
}

void TSqliteStatement::Execute()
{
    const TStatementReset reset(*this);
    while (Step()) {
    }
}

void TSqliteStatement::Reset() noexcept
{
    sqlite3_reset(FStatement);
}

qint32 TSqliteStatement::ColumnInt(int column) const
{
    return sqlite3_column_int(FStatement, column);
}

qint64 TSqliteStatement::ColumnInt64(int column) const
{
    return sqlite3_column_int64(FStatement, column);
}

QString TSqliteStatement::ColumnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStatement, column));
    const int size = sqlite3_column_bytes(FStatement, column);
    return size > 0 ? QString::fromUtf8(text, size) : QString();
}

TDateTime TSqliteStatement::ColumnDateTime(int column) const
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

void TSqliteStatement::Check(int result) const
{
    if (result != SQLITE_OK)
        FConnection.ThrowLastError();
}

int TSqliteStatement::ParameterIndex(const char* name) const
{
    return sqlite3_bind_parameter_index(FStatement, name);
}
