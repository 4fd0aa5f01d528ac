#include "BenchPanel.h"

#include "config/Settings.h"
#include "store/DateTime.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/TaskListBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<TBenchPanel> Instance;

// Task texts of every length, from a word to more than a row holds.
const char* const Phrases[] = {
    "Buy milk",
    "Call the plumber about the kitchen sink",
    "Renew the car insurance and compare at least three offers before the end of the month",
    "Send the quarterly report to Ann",
    "Book the dentist",
    "Water the plants on the balcony and repot the lemon tree",
    "Pay the electricity bill",
    "Prepare the slides for Thursday's meeting with the whole design team",
};

void WriteConfig(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write("[Configuration]\r\nfirsthelp=false\r\n");
}

class TDatabase final
{
public:
    explicit TDatabase(const QString& path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &FDb) != SQLITE_OK)
            Fail();
    }
    ~TDatabase() { sqlite3_close(FDb); }
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    void Exec(const char* sql) const
    {
        if (sqlite3_exec(FDb, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail();
    }
    sqlite3* Handle() const { return FDb; }
    // The exception copies SQLite's message, so the text outlives the connection that unwinding
    // closes.
    [[noreturn]] void Fail() const { throw std::runtime_error(sqlite3_errmsg(FDb)); }

private:
    sqlite3* FDb = nullptr;
};

// Odd rows to do, even rows done; random priorities, one task in three due
// between three weeks ago and six weeks ahead, the manual order shuffled.
void WriteDatabase(const QString& path, int count)
{
    const TDatabase db(path);
    db.Exec("CREATE TABLE liste (id INTEGER PRIMARY KEY AUTOINCREMENT, id_source INTEGER, "
            "item TEXT, note TEXT, date_creation DATETIME, date_modification DATETIME, "
            "status INTEGER, priority INTEGER NOT NULL DEFAULT 0, due_date DATETIME, "
            "pos INTEGER NOT NULL DEFAULT 0)");
    // The fixed seed repeats the same draws on each run; adding or reordering calls to random
    // changes the data that follows.
    std::mt19937 random(7);
    std::vector<int> positions(std::size_t(count), 0);
    std::iota(positions.begin(), positions.end(), 1);
    std::shuffle(positions.begin(), positions.end(), random);
    const QDate today = QDate::currentDate();
    const double created = StoredFromDateTime(DateTimeFromQDate(today.addYears(-1)));

    // One transaction around the inserts spares a separate commit for each row.
    db.Exec("BEGIN");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db.Handle(),
                           "INSERT INTO liste (id_source, item, note, date_creation, "
                           "date_modification, status, priority, due_date, pos) "
                           "VALUES (0, ?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7)",
                           -1, &insert, nullptr) != SQLITE_OK)
        db.Fail();
    for (int i = 1; i <= count; ++i) {
        const std::string text =
            std::string(Phrases[std::size_t(i) % std::size(Phrases)]) + " #" + std::to_string(i);
        // Multiples of four are even, so only done tasks carry a note.
        const char* note = i % 4 == 0 ? "Ask for a quote first.\nThen book a date." : "";
        // SQLite must copy this text, which dies at the end of the pass; the note is a literal and
        // can be bound without a copy.
        sqlite3_bind_text(insert, 1, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, note, -1, SQLITE_STATIC);
        // Stamps rise with the id, by 1/300 a row: row 300 lies 1.0 above the start, row 100 000
        // about 333.3.
        sqlite3_bind_double(insert, 3, created + i / 300.0);
        sqlite3_bind_int(insert, 4, i % 2 == 0 ? 2 : 1);
        sqlite3_bind_int(insert, 5, int(random() % 5));
        if (random() % 3 == 0) {
            // The draw is 0 to 62, giving -21 to +41 days; the signed cast keeps a draw below 21
            // from wrapping in the subtraction.
            const QDate due = today.addDays(qint64(random() % 63) - 21);
            sqlite3_bind_double(insert, 6, StoredFromDateTime(DateTimeFromQDate(due)));
        } else {
            // A reset keeps the bindings, so without this the row would inherit the previous due
            // date.
            sqlite3_bind_null(insert, 6);
        }
        sqlite3_bind_int(insert, 7, positions[std::size_t(i - 1)]);
        if (sqlite3_step(insert) != SQLITE_DONE)
            db.Fail();
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    db.Exec("COMMIT");
}

} // namespace

TBenchPanel& TBenchPanel::Get()
{
    if (!Instance)
        Instance.reset(new TBenchPanel);
    return *Instance;
}

void TBenchPanel::Release()
{
    Instance.reset();
}

TBenchPanel::TBenchPanel()
{
    // SQLite creates the database file but not its directory, and both files must exist before
    // Restart builds the panel.
    QDir().mkpath(FApp.UserFolder() + QStringLiteral("data"));
    WriteConfig(FApp.UserFolder() + QStringLiteral("config.ini"));
    WriteDatabase(FApp.UserFolder() + QStringLiteral("data/liste.db"), TaskCount);
    Restart();
}

void TBenchPanel::Restart()
{
    // Destroys the old panel first; assignment alone would build the new one while the old still
    // had the folder in use.
    FPanel.reset();
    FPanel = std::make_unique<TfrmList>([](const std::exception& error) {
        std::fprintf(stderr, "panel error: %s\n", error.what());
    });
    Settle();
}

// Defined here, where TfrmList is complete. FPanel is declared after FApp, so the panel goes
// before the folder object.
TBenchPanel::~TBenchPanel() = default;

void TBenchPanel::Order(const char* sortBy) const
{
    Params.SortBy = QString::fromLatin1(sortBy);
    FPanel->RefreshLists();
    Settle();
}

TListBox& TBenchPanel::ToDoList() const
{
    // ToggleShown works both ways, so calling it on a shown panel would slide it out.
    if (!FPanel->PanelShown())
        FPanel->ToggleShown();
    Settle();
    auto* list = FPanel->findChild<TListBox*>(QStringLiteral("ListBox1"));
    if (list == nullptr || !list->isVisible())
        throw std::runtime_error("the \"To do\" list is not on screen");
    return *list;
}

// Callers get their own vector of the panel's pointers and may sort or erase in it without
// disturbing the panel.
std::vector<TItem*> TBenchPanel::Tasks() const
{
    std::vector<TItem*> tasks;
    tasks.reserve(std::size_t(FPanel->Tasks().Count()));
    for (TItem* task : FPanel->Tasks())
        tasks.push_back(task);
    return tasks;
}

void TBenchPanel::Settle()
{
    // The second pass handles events that the first one's handlers posted.
    QApplication::processEvents();
    QApplication::processEvents();
}
