/*
 * Gives the panel tests a real window over a temporary user folder, with a fixed clock and
 * scripted answers for message boxes. A test writes the settings and the database, then opens the
 * panel; Start does the three in that order. Keys and clicks go to the widgets found by Child, and
 * the outcome is read back both from the lists and, through a separate SQLite connection, from the
 * file. TearDown destroys the panel and then fails the test if a queued box never appeared or the
 * panel reported an error.
 */
#pragma once

#include "ModalAnswers.h"
#include "TempAppData.h"
#include "store/Clock.h"
#include "store/DateTime.h"
#include "store/ItemRepository.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/ScreenTab.h"
#include "ui/panel/TaskListBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

// One task row written into the database before the panel opens.
struct TRow
{
    // Not explicit, so a test can write a row as a braced list such as {text, 2}. Status 1 puts
    // the task in the first list and 2 in the second, the done one.
    TRow(QString text, int status = 1, int priority = 0, QDate due = {}, int pos = 0,
         QString note = {})
        : Text(std::move(text)), Status(status), Priority(priority), Due(due), Pos(pos),
          Note(std::move(note))
    {
    }

    QString Text;
    int Status;
    int Priority;
    // An invalid date, the default, is stored as NULL.
    QDate Due;
    int Pos; // 0: the row's number, counted from 1
    QString Note;
};

// A row of the file as it stands.
struct TStoredRow
{
    // Tests build rows as braced lists in this field order, and the defaulted comparison covers
    // all four fields, so a changed position alone makes two rows differ.
    qint64 Id;
    QString Text;
    int Status;
    int Pos;
    bool operator==(const TStoredRow&) const = default;
};

// GoogleTest finds these overloads by argument type and uses them to show readable values in
// failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const TStoredRow& row, std::ostream* out)
{
    *out << "{" << row.Id << ", " << row.Text.toStdString() << ", " << row.Status << ", " << row.Pos
         << "}";
}

// A panel over its own per-user folder: config.ini and data/liste.db are
// written first, then the real window is built. Today is 2024-05-10 14:30.
class PanelTest : public ::testing::Test
{
protected:
    static inline const QDate Today{2024, 5, 10};
    static inline const QDate Yesterday{2024, 5, 9};

    void SetUp() override
    {
        // The function holds a pointer to this fixture, so TearDown has to reset the clock before
        // the fixture goes away.
        Clock::SetForTests([this] { return Now; });
    }
    void TearDown() override
    {
        // The panel goes first, while the test clock is still in place; the checks after it then
        // also cover boxes and errors that come up as it closes.
        Panel.reset();
        Clock::Reset();
        EXPECT_TRUE(Boxes.AllUsed()) << "an expected window never came up";
        EXPECT_TRUE(Reported.isEmpty()) << Reported.join(QLatin1Char('\n')).toStdString();
    }

    QString DatabasePath() const { return App.UserFolder() + QStringLiteral("data/liste.db"); }

    // config.ini with the help box off and the given "key=value" lines.
    void WriteConfig(const QStringList& lines)
    {
        // The folder may not exist yet, and opening a file does not create it.
        QDir().mkpath(App.UserFolder());
        QFile file(App.UserFolder() + QStringLiteral("config.ini"));
        // Opening for writing empties the file, so a second call replaces the earlier settings. A
        // failed assertion leaves this method but not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Configuration]\r\nfirsthelp=false\r\n");
        for (const QString& line : lines)
            file.write((line + QStringLiteral("\r\n")).toUtf8());
    }

    // The table as the program keeps it, with the rows given.
    void WriteDatabase(const std::vector<TRow>& rows)
    {
        QDir().mkpath(App.UserFolder() + QStringLiteral("data"));
        sqlite3* db = Connect();
        Exec(db, "CREATE TABLE liste (id INTEGER PRIMARY KEY AUTOINCREMENT, id_source INTEGER, "
                 "item TEXT, note TEXT, date_creation DATETIME, date_modification DATETIME, "
                 "status INTEGER)");
        Exec(db, "ALTER TABLE liste ADD COLUMN priority INTEGER NOT NULL DEFAULT 0");
        Exec(db, "ALTER TABLE liste ADD COLUMN due_date DATETIME");
        Exec(db, "ALTER TABLE liste ADD COLUMN pos INTEGER NOT NULL DEFAULT 0");
        // Which rows had their position written, in the order written.
        Exec(db, "CREATE TABLE pos_writes (id INTEGER)");
        // Fires on an UPDATE that sets pos, even to the value it already had, and not on the
        // inserts below. Tests can therefore tell a needless rewrite from no write.
        Exec(db, "CREATE TRIGGER pos_written AFTER UPDATE OF pos ON liste "
                 "BEGIN INSERT INTO pos_writes VALUES (new.id); END");
        const double stamp = StoredFromDateTime(DateTimeFromQDate(QDate(2024, 1, 1)));
        Exec(db, "BEGIN");
        // Counts the rows from 1, in step with the ids that AUTOINCREMENT hands out in a new
        // table.
        int number = 0;
        for (const TRow& row : rows) {
            ++number;
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT INTO liste (id_source, item, note, date_creation, "
                               "date_modification, status, priority, due_date, pos) "
                               "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?)",
                               -1, &insert, nullptr);
            const QByteArray text = row.Text.toUtf8();
            const QByteArray note = row.Note.toUtf8();
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
            sqlite3_bind_text(insert, 1, text.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, note.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, stamp);
            sqlite3_bind_double(insert, 4, stamp);
            sqlite3_bind_int(insert, 5, row.Status);
            sqlite3_bind_int(insert, 6, row.Priority);
            // A parameter left unbound is NULL, which is how a task without a due date is stored.
            if (row.Due.isValid())
                sqlite3_bind_double(insert, 7, StoredFromDateTime(DateTimeFromQDate(row.Due)));
            // Three rows with Pos 0, 9 and 0 get the positions 1, 9 and 3.
            sqlite3_bind_int(insert, 8, row.Pos != 0 ? row.Pos : number);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << sqlite3_errmsg(db);
            sqlite3_finalize(insert);
        }
        Exec(db, "COMMIT");
        // Closed before the repository below opens the same file.
        sqlite3_close(db);
        // Up to date as the program leaves it, with the sync tables beside liste.
        TItemRepository upgraded(DatabasePath());
    }

    // Call it after the settings and the database are written. Errors the panel hands over are
    // collected in Reported, which TearDown expects to be empty.
    void Open()
    {
        Panel = std::make_unique<TfrmList>(
            [this](const std::exception& error) { Reported << QString::fromUtf8(error.what()); });
    }

    // Settings, rows and the panel in one go.
    void Start(const QString& sortBy, const std::vector<TRow>& rows)
    {
        WriteConfig({QStringLiteral("sortby=") + sortBy});
        WriteDatabase(rows);
        Open();
    }

    // Looks a widget up by type and object name. If there is none, the test is marked failed and
    // null is returned.
    template <typename TWidget> TWidget* Child(const char* name) const
    {
        auto* widget = Panel->findChild<TWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    TListBox* List1() const { return Child<TListBox>("ListBox1"); }
    TListBox* List2() const { return Child<TListBox>("ListBox2"); }
    QLineEdit* Edit() const { return Child<QLineEdit>("EditLine"); }
    QTabWidget* Pages() const { return Child<QTabWidget>("PageControl1"); }
    QWidget* Sheet(const char* name) const { return Child<QWidget>(name); }
    // The tab is a top-level window of its own, so it is searched for among the application's
    // windows rather than among the panel's children.
    static TFormTab* Tab()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* tab = qobject_cast<TFormTab*>(window))
                return tab;
        }
        ADD_FAILURE() << "no screen tab";
        return nullptr;
    }

    // Brings the list's page to the front, selects an entry and focuses the list.
    void Focus(TListBox* list, int index) const
    {
        // The page comes first, because a list on a hidden page cannot take the keyboard focus.
        Pages()->setCurrentWidget(list == List1() ? Sheet("TabSheet1") : Sheet("TabSheet2"));
        list->SetItemIndex(index);
        list->setFocus();
    }

    // A point at the middle of an entry as the viewport shows it (the item
    // rectangles of a list view may reach beyond its right side).
    static QPoint RowPoint(const TListBox* list, int index)
    {
        const QRect row = list->visualRect(list->model()->index(index, 0));
        return QPoint(list->viewport()->width() / 2, row.center().y());
    }

    // The entry strings of a list, top to bottom.
    static QStringList Texts(const TListBox* list)
    {
        QStringList texts;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            texts << list->model()->index(i, 0).data().toString();
        return texts;
    }

    // Reads through a connection of its own, so it shows what the panel has really saved. Rows
    // come in id order: while nothing is deleted, index 1 is id 2, and the last row is the newest.
    std::vector<TStoredRow> Stored() const
    {
        sqlite3* db = Connect();
        std::vector<TStoredRow> rows;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT id, item, status, pos FROM liste ORDER BY id", -1, &select,
                           nullptr);
        while (sqlite3_step(select) == SQLITE_ROW)
            rows.push_back(
                {sqlite3_column_int64(select, 0),
                 QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1))),
                 sqlite3_column_int(select, 2), sqlite3_column_int(select, 3)});
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    }

    // The ids whose position was written since the file was made.
    std::vector<qint64> PositionWrites() const
    {
        sqlite3* db = Connect();
        std::vector<qint64> ids;
        sqlite3_stmt* select = nullptr;
        // A task moved twice appears twice, in the order of the writes.
        sqlite3_prepare_v2(db, "SELECT id FROM pos_writes ORDER BY rowid", -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int64(select, 0));
        sqlite3_finalize(select);
        sqlite3_close(db);
        return ids;
    }

    // The caller closes the connection. SQLite creates a missing file but not a missing folder.
    sqlite3* Connect() const
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(DatabasePath()).constData(), &db), SQLITE_OK);
        return db;
    }
    static void Exec(sqlite3* db, const char* sql)
    {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error != nullptr ? error : "");
        // SQLite allocates the message, so SQLite must free it; null, as after success, is
        // allowed.
        sqlite3_free(error);
    }

    static TModalAnswers::TSeen DatabaseError(const QString& text)
    {
        return {QStringLiteral("Database error"), text};
    }

    // Members are destroyed in reverse order, so the folder declared here outlives the panel.
    TempAppData App;
    // The clock function reads this at each call, so assigning to it moves the panel's time at
    // once.
    QDateTime Now{Today, QTime(14, 30)};
    TModalAnswers Boxes;
    QStringList Reported;
    std::unique_ptr<TfrmList> Panel;
};
