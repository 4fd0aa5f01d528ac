/*
 * Gives the tests an SQLite file in a temporary folder and plain SQL access to it, past the
 * repository code under test. TRawConnection holds one connection for its lifetime and reports
 * failed statements as std::runtime_error, which ends the test. TTestDatabase adds the folder, an
 * optional schema and access to the file as raw bytes.
 */
#include "TestDatabase.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

// Some tests replace the words "TABLE liste" in this text to turn liste into a view, so they must
// stay spelled this way.
const char* const BaseSchemaSql =
    "CREATE TABLE liste (id INTEGER PRIMARY KEY AUTOINCREMENT, id_source INTEGER, item TEXT, "
    "note TEXT, date_creation DATETIME, date_modification DATETIME, status INTEGER)";

// The seven base columns plus priority, due_date and pos, which makes ten.
const char* const CurrentSchemaSql =
    "CREATE TABLE liste (id INTEGER PRIMARY KEY AUTOINCREMENT, id_source INTEGER, item TEXT, "
    "note TEXT, date_creation DATETIME, date_modification DATETIME, status INTEGER, "
    "priority INTEGER NOT NULL DEFAULT 0, due_date DATETIME, pos INTEGER NOT NULL DEFAULT 0)";

TRawConnection::TRawConnection(const QString& path)
{
    // A missing file is created, which lets tests build a database from nothing, but its folder
    // must exist.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &FDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(FDb));
}

TRawConnection::~TRawConnection()
{
    sqlite3_close_v2(FDb);
}

// Takes several statements separated by semicolons. It stops at the first that fails, and those
// before it keep their effect unless a transaction was open.
void TRawConnection::Exec(const QString& sql) const
{
    if (sqlite3_exec(FDb, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(FDb));
}

// An empty result and a NULL in the first row both come back as an invalid QVariant.
QVariant TRawConnection::Value(const QString& sql) const
{
    const QVariantList values = Column(sql);
    return values.isEmpty() ? QVariant() : values.first();
}

QVariantList TRawConnection::Column(const QString& sql) const
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(FDb, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(FDb));
    QVariantList values;
    int result = SQLITE_ROW;
    // Keeps the last code after the loop, which tells a finished query from one that failed
    // between rows.
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            values.append(qint64(sqlite3_column_int64(statement, 0)));
            break;
        case SQLITE_FLOAT:
            values.append(sqlite3_column_double(statement, 0));
            break;
        case SQLITE_NULL:
            values.append(QVariant());
            break;
        // Texts and blobs both land here; a blob is read as UTF-8 up to its first zero byte.
        default:
            values.append(QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        }
    }
    // Released before the check, so that the statement does not leak when the error is thrown.
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(FDb));
    return values;
}

TTestDatabase::TTestDatabase(const char* schemaSql)
{
    if (!FDir.isValid())
        throw std::runtime_error("no temporary folder");
    // Without a schema nothing is written, and the file first appears when a test runs SQL on it.
    if (schemaSql)
        Exec(QString::fromUtf8(schemaSql));
}

QStringList TTestDatabase::ColumnNames() const
{
    QStringList names;
    for (const QVariant& name :
         Column(QStringLiteral("SELECT name FROM pragma_table_info('liste')")))
        names.append(name.toString());
    return names;
}

QByteArray TTestDatabase::Bytes() const
{
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the test database");
    return file.readAll();
}

void TTestDatabase::SetBytes(const QByteArray& bytes) const
{
    QFile file(Path());
    // The old contents are dropped first, so a shorter array also shortens the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test database");
}
