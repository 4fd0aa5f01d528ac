// bench_minimal_window [database]: reads every row of the table liste when a
// database is given, shows one frameless 300 x 550 window named "Notavo",
// and quits two seconds later.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

struct TRow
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

std::vector<TRow> ReadRows(const char* path)
{
    std::vector<TRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT id, id_source, item, note, date_creation, date_modification, "
                           "status, priority, due_date, pos FROM liste ORDER BY id",
                           -1, &statement, nullptr);
        while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
            const auto text = [&](int column) {
                const auto* value = sqlite3_column_text(statement, column);
                return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
            };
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::vector<TRow> rows = argc > 1 ? ReadRows(argv[1]) : std::vector<TRow>();
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    window.setWindowTitle(QStringLiteral("Notavo"));
    window.resize(300, 550);
    window.show();
    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    return app.exec() + (rows.empty() && argc > 1 ? 1 : 0);
}
