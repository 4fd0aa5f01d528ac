/*
 * Fills a SQLite file with tasks whose values depend on the row number alone, so two databases of
 * the same count hold the same rows. The filling uses the same connection class as the raw floors,
 * and that connection closes when the constructor ends, before a benchmark opens its own. Failures
 * in opening, Exec and stepping an insert are thrown as std::runtime_error with SQLite's message.
 */
#include "BenchDatabase.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

TBenchDatabase::TBenchDatabase(int count)
    : FDir(QDir::currentPath() + QStringLiteral("/bench-XXXXXX"))
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a folder for the benchmark database");
    const TRawDatabase db(Path());
    db.Exec("CREATE TABLE liste (id INTEGER PRIMARY KEY AUTOINCREMENT, id_source INTEGER, "
            "item TEXT, note TEXT, date_creation DATETIME, date_modification DATETIME, "
            "status INTEGER, priority INTEGER NOT NULL DEFAULT 0, due_date DATETIME, "
            "pos INTEGER NOT NULL DEFAULT 0)");
    // One transaction around all the inserts makes one commit instead of one per row, which
    // matters at 100,000 rows.
    db.Exec("BEGIN");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db.Handle(),
                       "INSERT INTO liste (id_source, item, note, date_creation, "
                       "date_modification, status, priority, due_date, pos) "
                       "VALUES (0, ?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7)",
                       -1, &insert, nullptr);
    // Row 21 gets no note (21 % 4 is 1), status 2, priority 1 and the due value 2460400.5 + 21 =
    // 2460421.5; row 12 gets a note, status 2, priority 2 and no due value.
    for (int i = 1; i <= count; ++i) {
        const std::string text =
            "Call the plumber about the kitchen sink, task " + std::to_string(i);
        const std::string note = i % 4 == 0 ? "Ask for a quote first.\nThen book a date." : "";
        sqlite3_bind_text(insert, 1, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, note.c_str(), int(note.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, 2460370.5 + i * 0.01);
        sqlite3_bind_int(insert, 4, i % 3 == 0 ? 2 : 1);
        sqlite3_bind_int(insert, 5, i % 5);
        // Bindings outlive sqlite3_reset, so NULL is bound explicitly; otherwise row 8 would keep
        // the due value of row 7.
        if (i % 7 == 0)
            sqlite3_bind_double(insert, 6, 2460400.5 + i % 90);
        else
            sqlite3_bind_null(insert, 6);
        sqlite3_bind_int(insert, 7, i);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db.Handle()));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.Exec("COMMIT");
}

TRawDatabase::TRawDatabase(const QString& path)
{
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use it at
    // once.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &FDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(FDb));
}

TRawDatabase::~TRawDatabase()
{
    sqlite3_close_v2(FDb);
}

void TRawDatabase::Exec(const char* sql) const
{
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(FDb));
}
