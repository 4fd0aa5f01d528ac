// Each format written and read back gives every value it carries unchanged.
#include "ExchangeSamples.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/TaskImport.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The parameter is the format, so each body below runs once for every format and must branch where
// one carries less than the others.
class RoundTrip : public testing::TestWithParam<TExchangeFormat>
{
};

TEST_P(RoundTrip, EveryValueComesBack)
{
    TItemList tasks;
    FillSamples(tasks);
    // The pointers lead into tasks, which must stay alive and unchanged until the last comparison.
    // The same order is written and then compared, so read[i] belongs to order[i].
    const std::vector<const TItem*> order = ExportOrder(tasks);
    const std::vector<TExchangeTask> read = ReadTasks(GetParam(), WriteTasks(GetParam(), order));

    // An ASSERT, since the loop indexes order by the size of read and a longer result would run
    // past its end.
    ASSERT_EQ(read.size(), order.size());
    const bool todoTxt = GetParam() == TExchangeFormat::TodoTxt;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const TItem& sent = *order[i];
        const TItem& got = read[i].Item;
        SCOPED_TRACE(sent.Text.toStdString());
        EXPECT_EQ(got.Text, sent.Text);
        EXPECT_EQ(got.Note, sent.Note);
        EXPECT_EQ(got.Status, sent.Status);
        EXPECT_EQ(got.Priority, sent.Priority);
        EXPECT_EQ(got.DueDate, sent.DueDate);
        EXPECT_EQ(got.Pos, sent.Pos);
        if (todoTxt) {
            // todo.txt carries days only, and the completion day of done tasks.
            EXPECT_EQ(got.DateCreation, DateOf(sent.DateCreation));
            // An open task's line has no completion day, as in "(B) 2026-03-01 Plan the trip", so
            // its modification stamp is lost and cannot be compared.
            if (sent.Status == 2) {
                EXPECT_EQ(got.DateModification, DateOf(sent.DateModification));
            }
        } else {
            // The stamps are floating-point values that went through text, so a difference in the
            // last bits is allowed.
            EXPECT_DOUBLE_EQ(got.DateCreation, sent.DateCreation);
            EXPECT_DOUBLE_EQ(got.DateModification, sent.DateModification);
        }
        if (GetParam() == TExchangeFormat::ICalendar) {
            // An import recognises a held task by this UID even after its text has changed, so the
            // file must carry exactly what StableUid gives.
            EXPECT_EQ(read[i].Uid, StableUid(sent));
        }
    }
}

// A text that begins with a byte order mark, on the first line and a later
// one, and stamps and a due date far beyond what iCalendar writers take: every
// task comes back, with its text.
TEST_P(RoundTrip, EdgeValuesKeepTheirTasks)
{
    const QString mark(QChar(0xFEFF));
    std::vector<TItem> tasks(3);
    for (TItem& task : tasks)
        task.Status = 1;
    tasks[0].Text = mark + QStringLiteral("first");
    tasks[1].Text = mark;
    tasks[2].Text = QStringLiteral("far");
    tasks[2].Status = 2;
    tasks[2].DueDate = DateTimeFromQDate(QDate(6026, 1, 1));
    tasks[2].DateCreation = At(QStringLiteral("0001-01-01 00:00:00"));
    tasks[2].DateModification = At(QStringLiteral("6026-01-09 17:00:00"));
    // The order is built by hand to keep the marked text first. The pointers lead into the vector,
    // so it must not grow from here on.
    std::vector<const TItem*> order;
    for (const TItem& task : tasks)
        order.push_back(&task);
    const std::vector<TExchangeTask> read = ReadTasks(GetParam(), WriteTasks(GetParam(), order));
    ASSERT_EQ(read.size(), tasks.size());
    // Only the texts are compared, because dates this far off need not survive: the iCalendar
    // reader takes a CREATED in the year 6026 as missing.
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i].Item.Text, tasks[i].Text);
}

// The format's name ends the test's name, so FormatName must give a different word of letters,
// digits or underscores for each format.
INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip,
                         testing::Values(TExchangeFormat::ICalendar, TExchangeFormat::Csv,
                                         TExchangeFormat::TodoTxt),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });

// No iCalendar text holds a NUL: an export writes it as U+FFFD, never cuts
// the text there, and imports back with the rest of the text.
TEST(ICalendarExport, ANulIsWrittenAsTheReplacementCharacter)
{
    TItem task;
    task.Status = 1;
    // The NUL is joined as a QChar, giving 4 + 1 + 10 = 15 characters. A writer that stopped at it
    // would bring back only "milk".
    task.Text = QStringLiteral("milk") + QChar(0) + QStringLiteral(" and honey");
    task.Note = task.Text;
    const QByteArray file = WriteTasks(TExchangeFormat::ICalendar, {&task});
    // The reader refuses a file with a raw NUL in a summary, so an export that let one through
    // could not be imported again.
    EXPECT_FALSE(file.contains('\0'));
    const std::vector<TExchangeTask> read = ReadTasks(TExchangeFormat::ICalendar, file);
    ASSERT_EQ(read.size(), 1U);
    const QString written =
        QStringLiteral("milk") + QChar::ReplacementCharacter + QStringLiteral(" and honey");
    EXPECT_EQ(read[0].Item.Text, written);
    EXPECT_EQ(read[0].Item.Note, written);
}

// Compares with literal text, since a writer and a reader that shared the same mistake would still
// pass the round trip.
TEST(ExchangeWriters, WriteTheDescribedShapes)
{
    TItemList tasks;
    FillSamples(tasks);
    const std::vector<const TItem*> order = ExportOrder(tasks);
    const QString ics = QString::fromUtf8(WriteTasks(TExchangeFormat::ICalendar, order));
    EXPECT_TRUE(ics.contains(QStringLiteral("BEGIN:VTODO")));
    EXPECT_TRUE(ics.contains(QStringLiteral("DUE;VALUE=DATE:20260315")));
    EXPECT_TRUE(ics.contains(QStringLiteral("PRIORITY:9")));
    EXPECT_TRUE(ics.contains(QStringLiteral("STATUS:COMPLETED")));
    EXPECT_TRUE(ics.contains(QStringLiteral("X-APPLE-SORT-ORDER:3")));

    const QStringList csv =
        QString::fromUtf8(WriteTasks(TExchangeFormat::Csv, order)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(csv.first(),
              QStringLiteral("text,note,status,priority,due,created,modified,position"));
    // Row 0 is the header, so row 5 is the fifth sample. Its missing note and due date stay as
    // empty fields, which keeps the later columns in place.
    EXPECT_EQ(csv.value(5), QStringLiteral("Plan the trip,,todo,plan,,2026-03-01T10:00:00,"
                                           "2026-03-01T10:00:00,5"));

    const QStringList txt =
        QString::fromUtf8(WriteTasks(TExchangeFormat::TodoTxt, order)).split(QLatin1Char('\n'));
    // There is no header here, so index 1 is the second sample. It was created at 23:59:59 and
    // completed one second later, so the two days differ: completion comes first, then creation. A
    // done task's priority 4 moves to the end as pri:D, while an open one keeps its letter in
    // front.
    EXPECT_EQ(txt.value(1), QStringLiteral("x 2026-01-01 2025-12-31 Réunion 会議 — Zürich pri:D"));
    EXPECT_EQ(txt.value(4), QStringLiteral("(B) 2026-03-01 Plan the trip"));
    EXPECT_EQ(txt.value(3),
              QStringLiteral("x 2026-02-11 2026-02-10 Done without priority due:2026-04-01 "
                             "note:a%20note"));
}

} // namespace
