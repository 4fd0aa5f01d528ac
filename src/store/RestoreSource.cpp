#include "store/RestoreSource.h"

#include "store/DatabaseError.h"
#include "store/SqliteStatement.h"
#include "store/TaskLimits.h"

#include <QByteArray>
#include <QFileInfo>
#include <array>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The iCalendar text last synced holds a task's text and note together with
// the other properties of its item.
constexpr qint64 kMaxSyncedBytes = 4 * TaskLimits::kMaxFieldBytes;

constexpr const char* QuickCheckSql = "PRAGMA quick_check";
// Triggers have names of their own, apart from those of tables and views.
constexpr const char* KindSql =
    "SELECT type FROM sqlite_master WHERE name = :name COLLATE NOCASE AND type <> 'trigger'";
constexpr const char* ColumnsSql = "SELECT lower(name) FROM pragma_table_info(:name)";

struct TColumn
{
    const char* Name;
    // What an older file that lacks the column gives; none for a column
    // that every version has.
    const char* Missing = nullptr;
};

struct TTable
{
    const char* Name;
    // A file made before sync has no sync tables.
    bool Required;
    std::vector<TColumn> Columns;
    // The largest value of any of its columns.
    qint64 MaxValueBytes;
};

const std::array<TTable, 3>& Tables()
{
    static const std::array<TTable, 3> tables{{
        {"liste",
         true,
         {{"id"},
          {"id_source"},
          {"item"},
          {"note"},
          {"date_creation"},
          {"date_modification"},
          {"status"},
          {"priority", "0"},
          {"due_date", "NULL"},
          {"pos", "id"}},
         TaskLimits::kMaxFieldBytes},
        {"sync_task",
         false,
         {{"uid"},
          {"task_id"},
          {"href"},
          {"etag"},
          {"synced"},
          {"changes"},
          {"gone_id"},
          {"gone_created"}},
         kMaxSyncedBytes},
        {"sync_collection", false, {{"url"}, {"sync_token"}, {"ctag"}}, TaskLimits::kMaxFieldBytes},
    }};
    return tables;
}

QString Mebibytes(qint64 bytes)
{
    return QString::number(bytes >> 20) + QStringLiteral(" MiB");
}

EDatabaseError Refused(const QString& path, const QString& reason)
{
    return EDatabaseError(path + QStringLiteral(" is not a Notavo database: ") + reason);
}

// The path of a regular file: SQLite would wait on a FIFO until a writer comes.
const QString& RegularFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw EDatabaseError(QStringLiteral("no such file"));
    if (!file.isFile())
        throw EDatabaseError(QStringLiteral("not a regular file"));
    return path;
}

// The columns of table in the file, lower-cased; none when the file lacks a
// table that is not required. Throws the reason when the name holds anything
// but a table, or the table lacks a column that every version has.
std::optional<std::set<QString>> ColumnsOf(const TSqliteConnection& connection, const TTable& table)
{
    const QString name = QString::fromLatin1(table.Name);
    TSqliteStatement kind(connection, KindSql);
    kind.BindText(":name", name);
    if (!kind.Step()) {
        if (table.Required)
            throw EDatabaseError(QStringLiteral("it has no table ") + name);
        return std::nullopt;
    }
    if (kind.ColumnText(0) != QLatin1StringView("table"))
        throw EDatabaseError(name + QStringLiteral(" is not a table"));
    std::set<QString> columns;
    TSqliteStatement names(connection, ColumnsSql);
    names.BindText(":name", name);
    while (names.Step())
        columns.insert(names.ColumnText(0));
    for (const TColumn& column : table.Columns) {
        if (column.Missing == nullptr && columns.count(QString::fromLatin1(column.Name)) == 0)
            throw EDatabaseError(QStringLiteral("the table ") + name +
                                 QStringLiteral(" has no column ") +
                                 QLatin1StringView(column.Name));
    }
    return columns;
}

// Copies every row of table, the columns named alone.
void CopyRows(const TSqliteConnection& source, const std::set<QString>& present,
              const TTable& table, TSqliteConnection& target)
{
    QByteArray select = "SELECT ";
    QByteArray insert = QByteArray("INSERT INTO ") + table.Name + " (";
    QByteArray values = ") VALUES (";
    std::vector<QByteArray> parameters;
    for (const TColumn& column : table.Columns) {
        const bool first = parameters.empty();
        const QByteArray separator = first ? "" : ", ";
        const bool has = present.count(QString::fromLatin1(column.Name)) != 0;
        select += separator + (has ? column.Name : column.Missing);
        insert += separator + column.Name;
        parameters.push_back(QByteArray(":") + column.Name);
        values += separator + parameters.back();
    }
    select += QByteArray(" FROM ") + table.Name;
    insert += values + ')';

    sqlite3_limit(source.Handle(), SQLITE_LIMIT_LENGTH, int(table.MaxValueBytes));
    TSqliteStatement read(source, select.constData());
    TSqliteStatement write(target, insert.constData());
    while (read.Step()) {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            write.BindValue(parameters[i].constData(), read.ColumnValue(int(i)));
        write.Execute();
    }
}

} // namespace

TRestoreSource::TRestoreSource(const QString& path)
try : FPath(path), FConnection(RegularFile(path), 0ms, true) {
    FConnection.DistrustSchema();
    sqlite3_limit(FConnection.Handle(), SQLITE_LIMIT_LENGTH, int(TaskLimits::kMaxFieldBytes));
    TSqliteStatement check(FConnection, QuickCheckSql);
    if (!check.Step() || check.ColumnText(0) != QLatin1StringView("ok"))
        throw EDatabaseError(QStringLiteral("the file is damaged"));
    for (const TTable& table : Tables())
        ColumnsOf(FConnection, table);
} catch (const EDatabaseError& error) {
    throw Refused(path, QString::fromUtf8(error.what()));
}

void TRestoreSource::CopyInto(TSqliteConnection& target)
{
    for (const TTable& table : Tables()) {
        try {
            const std::optional<std::set<QString>> columns = ColumnsOf(FConnection, table);
            if (columns)
                CopyRows(FConnection, *columns, table, target);
        } catch (const EDatabaseError& error) {
            if (sqlite3_errcode(FConnection.Handle()) != SQLITE_TOOBIG)
                throw Refused(FPath, QString::fromUtf8(error.what()));
            throw EDatabaseError(
                FPath + QStringLiteral(" is refused: the table ") + QLatin1StringView(table.Name) +
                QStringLiteral(" holds a value larger than ") + Mebibytes(table.MaxValueBytes));
        }
    }
}
