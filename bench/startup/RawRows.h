/*
 * Reads the whole table over a connection opened and closed within one call and returns the rows
 * by value, empty alike for a table without rows, a database that won't open and a query that
 * won't prepare.
 */
#pragma once

// The rows of the table liste read with the raw SQLite API into plain
// structs: what any program showing the tasks must at least do.

#include <sqlite3.h>

#include <string>
#include <vector>

struct TRawRow
{
    sqlite3_int64 Id;
    int IdSource;
    std::string Text;
    std::string Note;
    double Created;
    double Modified;
    int Status;
    int Priority;
    double Due;
    int Pos;
};

inline std::vector<TRawRow> ReadRawRows(const char* path)
{
    std::vector<TRawRow> rows;
    sqlite3* db = nullptr;
    // Without the create flag a missing file fails to open instead of appearing as a new, empty
    // database.
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT id, id_source, item, note, date_creation, date_modification, "
                           "status, priority, due_date, pos FROM liste ORDER BY id",
                           -1, &statement, nullptr);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            // SQL NULL comes back as a null pointer, which std::string must not be built from, so
            // it becomes an empty string.
            const auto text = [&](int column) {
                const auto* value = sqlite3_column_text(statement, column);
                return value != nullptr ? std::string(reinterpret_cast<const char*>(value))
                                        : std::string();
            };
            // Column numbers follow the SELECT and the values follow the member order of TRawRow,
            // so the three change together; a NULL number reads as 0.
            rows.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_int(statement, 1),
                            text(2), text(3), sqlite3_column_double(statement, 4),
                            sqlite3_column_double(statement, 5), sqlite3_column_int(statement, 6),
                            sqlite3_column_int(statement, 7), sqlite3_column_double(statement, 8),
                            sqlite3_column_int(statement, 9)});
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}
