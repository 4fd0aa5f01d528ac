/*
 * Ties a prepared statement's life to an object: construction compiles the SQL, the Bind calls
 * fill its parameters, Step walks the rows and destruction finalizes it. Result codes pass through
 * Check or Step, which turn a failure into the connection's last error at once, before another
 * call can replace it. Bindings survive Reset, so a rerun binds only what changed.
 */
#include "store/SqliteStatement.h"

#include "store/SqliteConnection.h"

#include <sqlite3.h>

TSqliteStatement::TSqliteStatement(const TSqliteConnection& connection, const char* sql)
    : FConnection(connection)
{
    // A failed prepare leaves FStatement null, so nothing leaks although the destructor won't run.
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
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 dies when this method returns.
    Check(sqlite3_bind_text(FStatement, ParameterIndex(name), text, int(utf8.size()),
                            SQLITE_TRANSIENT));
}

void TSqliteStatement::BindNull(const char* name)
{
    Check(sqlite3_bind_null(FStatement, ParameterIndex(name)));
}

void TSqliteStatement::BindValue(const char* name, const sqlite3_value* value)
{
    Check(sqlite3_bind_value(FStatement, ParameterIndex(name), value));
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
    // Resets on the exception path too, so a failed run leaves the statement ready for new
    // bindings.
    const TStatementReset reset(*this);
    while (Step()) {
    }
}

void TSqliteStatement::Reset() noexcept
{
    sqlite3_reset(FStatement);
}

void TSqliteStatement::Check(int result) const
{
    if (result != SQLITE_OK)
        FConnection.ThrowLastError();
}

int TSqliteStatement::ParameterIndex(const char* name) const
{
    // An unknown name gives index 0, which the bind call rejects, so a misspelled parameter
    // throws.
    return sqlite3_bind_parameter_index(FStatement, name);
}
