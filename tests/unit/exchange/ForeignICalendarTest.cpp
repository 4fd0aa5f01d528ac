// An iCalendar file written by another program: its to-dos are read, every
// other component and property is passed over.
#include "ExchangeSamples.h"
#include "exchange/ExchangeFormat.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

constexpr char kForeign[] =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Example Corp.//Calendar 4.2//EN\r\n"
    "CALSCALE:GREGORIAN\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:event-1@example.com\r\n"
    "DTSTAMP:20260110T090000Z\r\n"
    "DTSTART:20260112T100000Z\r\n"
    "SUMMARY:A meeting that is no task\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VTODO\r\n"
    "UID:todo-42@example.com\r\n"
    "DTSTAMP:20260110T090000Z\r\n"
    "CREATED:20260105T083000Z\r\n"
    "LAST-MODIFIED:20260106T120000Z\r\n"
    "SUMMARY:Pay the électricité bill\r\n"
    "DESCRIPTION:Account 12\\, ref. A\\nbefore the 20th; it is long enough t\r\n"
    " o be folded\r\n"
    "CATEGORIES:Home,Bills\r\n"
    "X-EXAMPLE-COLOUR:#ff0000\r\n"
    "PRIORITY:5\r\n"
    "DUE;VALUE=DATE:20260120\r\n"
    "STATUS:NEEDS-ACTION\r\n"
    "BEGIN:VALARM\r\n"
    "ACTION:DISPLAY\r\n"
    "DESCRIPTION:Reminder\r\n"
    "TRIGGER:-PT15M\r\n"
    "END:VALARM\r\n"
    "END:VTODO\r\n"
    "BEGIN:VTODO\r\n"
    "UID:todo-43@example.com\r\n"
    "DTSTAMP:20260110T090000Z\r\n"
    "SUMMARY:Already done\r\n"
    "COMPLETED:20260109T170000Z\r\n"
    "DUE:20260108T230000Z\r\n"
    "PRIORITY:2\r\n"
    "END:VTODO\r\n"
    "END:VCALENDAR\r\n";

TDateTime LocalOfUtc(const char* utc)
{
    const QDateTime moment =
        QDateTime::fromString(QString::fromLatin1(utc) + QLatin1Char('Z'), Qt::ISODate);
    return DateTimeFromQDateTime(moment.toLocalTime());
}

TEST(ForeignICalendar, ReadsTheToDosAndPassesOverTheRest)
{
    const std::vector<TExchangeTask> read = ReadTasks(TExchangeFormat::ICalendar, kForeign);

    ASSERT_EQ(read.size(), 2U);
    const TItem& bill = read[0].Item;
    EXPECT_EQ(read[0].Uid, QStringLiteral("todo-42@example.com"));
    EXPECT_EQ(bill.Text, QStringLiteral("Pay the électricité bill"));
    EXPECT_EQ(
        bill.Note,
        QStringLiteral("Account 12, ref. A\nbefore the 20th; it is long enough to be folded"));
    EXPECT_EQ(bill.Status, 1);
    EXPECT_EQ(bill.Priority, 2);
    EXPECT_EQ(bill.DueDate, DateTimeFromQDate(QDate(2026, 1, 20)));
    EXPECT_DOUBLE_EQ(bill.DateCreation, LocalOfUtc("2026-01-05T08:30:00"));
    EXPECT_DOUBLE_EQ(bill.DateModification, LocalOfUtc("2026-01-06T12:00:00"));

    const TItem& done = read[1].Item;
    EXPECT_EQ(done.Status, 2);
    EXPECT_EQ(done.Priority, 1);
    EXPECT_EQ(done.DueDate, DateOf(LocalOfUtc("2026-01-08T23:00:00")));
    // Without CREATED and LAST-MODIFIED: the stamp of the file and the completion.
    EXPECT_DOUBLE_EQ(done.DateCreation, LocalOfUtc("2026-01-10T09:00:00"));
    EXPECT_DOUBLE_EQ(done.DateModification, LocalOfUtc("2026-01-09T17:00:00"));
}

struct TStatusCase
{
    const char* Name;
    const char* Lines;
    qint32 Status;
};

class ForeignStatus : public testing::TestWithParam<TStatusCase>
{
};

// What other programs write for a to-do's state: done is COMPLETED, a
// completion stamp or CANCELLED; anything else is to do.
TEST_P(ForeignStatus, IsReadAsDoneOrToDo)
{
    const QByteArray file = QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\n"
                                       "UID:s\r\nSUMMARY:s\r\n") +
                            GetParam().Lines + "END:VTODO\r\nEND:VCALENDAR\r\n";
    const std::vector<TExchangeTask> read = ReadTasks(TExchangeFormat::ICalendar, file);
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0].Item.Status, GetParam().Status);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignStatus,
                         testing::Values(TStatusCase{"NoStatus", "", 1},
                                         TStatusCase{"NeedsAction", "STATUS:NEEDS-ACTION\r\n", 1},
                                         TStatusCase{"InProcess", "STATUS:IN-PROCESS\r\n", 1},
                                         TStatusCase{"Completed", "STATUS:COMPLETED\r\n", 2},
                                         TStatusCase{"CompletionStampAlone",
                                                     "COMPLETED:20260109T170000Z\r\n", 2},
                                         TStatusCase{"Cancelled", "STATUS:CANCELLED\r\n", 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// Values that other programs write and that a reader must not refuse: an
// empty text in iCalendar, a creation stamp too far off to be written back
// (read as missing, so the stamp counts); a todo.txt line that holds no text
// is no task.
TEST(ForeignFiles, AnEmptySummaryIsReadAndATextlessTodoLineIsPassedOver)
{
    const std::vector<TExchangeTask> ics = ReadTasks(TExchangeFormat::ICalendar,
                                                     "BEGIN:VCALENDAR\r\n"
                                                     "VERSION:2.0\r\n"
                                                     "PRODID:-//Example//EN\r\n"
                                                     "BEGIN:VTODO\r\n"
                                                     "UID:empty-1\r\n"
                                                     "DTSTAMP:20260110T090000Z\r\n"
                                                     "CREATED:60260105T083000Z\r\n"
                                                     "SUMMARY:\r\n"
                                                     "END:VTODO\r\n"
                                                     "END:VCALENDAR\r\n");
    ASSERT_EQ(ics.size(), 1U);
    EXPECT_EQ(ics[0].Uid, QStringLiteral("empty-1"));
    EXPECT_TRUE(ics[0].Item.Text.isEmpty());
    EXPECT_EQ(ics[0].Item.DateCreation,
              DateTimeFromQDateTime(
                  QDateTime(QDate(2026, 1, 10), QTime(9, 0), Qt::UTC).toLocalTime()));

    // Tabs part words like spaces: a line of only white space after its
    // priority holds no task either.
    const std::vector<TExchangeTask> todo = ReadTasks(
        TExchangeFormat::TodoTxt, "(A) due:2026-01-20\n(B)\tCall\t mum\n(C) \t\n");
    ASSERT_EQ(todo.size(), 1U);
    EXPECT_EQ(todo[0].Item.Text, QStringLiteral("Call mum"));
    EXPECT_EQ(todo[0].Item.Priority, 2);
}

} // namespace
