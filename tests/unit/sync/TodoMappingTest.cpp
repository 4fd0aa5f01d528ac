// A task and the text of its CalDAV item, both ways: the values of the
// mapping, and other programs' data kept byte for byte.
#include "sync/TodoMapping.h"

#include "../store/QtPrinters.h"
#include "exchange/ExchangeError.h"
#include "store/TaskLimits.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Turns each LF into CR LF, the line end iCalendar asks for, so the cases can be written with LF
// alone. Text that already has CR LF must not be passed, since it would come out as CR CR LF.
QByteArray Crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// A calendar of one VTODO with the given properties.
QByteArray Todo(const char* properties)
{
    // The properties must end with a line end: without it END:VTODO would run on from the last
    // property's value and the component would not be closed. The tests that write over such an
    // item pass its UID, other-1, to WriteTodo.
    return Crlf("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Other//EN\nBEGIN:VTODO\nUID:other-1\n") +
           Crlf(properties) + Crlf("END:VTODO\nEND:VCALENDAR\n");
}

TDateTime Day(int year, int month, int day)
{
    return DateTimeFromQDate(QDate(year, month, day));
}

// Where the text holds no task, this records a failure and returns an empty TItem, so the calling
// test goes on to its own checks instead of reading an empty optional. An EExchangeError from
// ReadTodo isn't caught here and passes to the caller.
TItem Read(const QByteArray& text)
{
    const std::optional<TExchangeTask> task = ReadTodo(text);
    EXPECT_TRUE(task.has_value());
    return task ? task->Item : TItem{};
}

struct TReadCase
{
    const char* Name;
    const char* Properties;
    qint32 Status;
    qint32 Priority;
    TDateTime Due;
};

// GoogleTest finds this by its name and argument type and prints the case with it. The suite gives
// no name generator, so its tests are only numbered and this is what tells which case failed.
void PrintTo(const TReadCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TodoRead : public testing::TestWithParam<TReadCase>
{
};

TEST_P(TodoRead, MapsStatusPriorityAndDue)
{
    const TItem item = Read(Todo(GetParam().Properties));
    EXPECT_EQ(item.Status, GetParam().Status);
    EXPECT_EQ(item.Priority, GetParam().Priority);
    EXPECT_EQ(item.DueDate, GetParam().Due);
}

// iCalendar's priorities fold into four: 1 and 2 give 1, 3 to 5 give 2, 6 to 8 give 3, and 9 gives
// 4, with 0 for none; the cases take the ends of each range. A COMPLETED stamp makes a task done
// even without STATUS, and CANCELLED counts as done too. Noon UTC on 1 March is the same day in
// zones from UTC-12 to just short of UTC+12, so that case gives one answer across them.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodoRead,
    testing::Values(
        TReadCase{"NothingSet", "SUMMARY:x\n", 1, 0, 0},
        TReadCase{"NeedsAction", "STATUS:NEEDS-ACTION\n", 1, 0, 0},
        TReadCase{"InProcess", "STATUS:IN-PROCESS\n", 1, 0, 0},
        TReadCase{"Completed", "STATUS:COMPLETED\nCOMPLETED:20250301T100000Z\n", 2, 0, 0},
        TReadCase{"CompletedStampAlone", "COMPLETED:20250301T100000Z\n", 2, 0, 0},
        TReadCase{"Cancelled", "STATUS:CANCELLED\n", 2, 0, 0},
        TReadCase{"Priority0", "PRIORITY:0\n", 1, 0, 0},
        TReadCase{"Priority1", "PRIORITY:1\n", 1, 1, 0},
        TReadCase{"Priority2", "PRIORITY:2\n", 1, 1, 0},
        TReadCase{"Priority3", "PRIORITY:3\n", 1, 2, 0},
        TReadCase{"Priority5", "PRIORITY:5\n", 1, 2, 0},
        TReadCase{"Priority6", "PRIORITY:6\n", 1, 3, 0},
        TReadCase{"Priority8", "PRIORITY:8\n", 1, 3, 0},
        TReadCase{"Priority9", "PRIORITY:9\n", 1, 4, 0},
        TReadCase{"DueDay", "DUE;VALUE=DATE:20250301\n", 1, 0, Day(2025, 3, 1)},
        TReadCase{"DueFloatingTimeIsItsDay", "DUE:20250301T233000\n", 1, 0, Day(2025, 3, 1)},
        TReadCase{"DueUtcNoonIsItsLocalDay", "DUE:20250301T120000Z\n", 1, 0, Day(2025, 3, 1)}));

TEST(TodoRead, TextsStampsAndPosition)
{
    // The doubled backslashes leave one in the text, so the reader gets the iCalendar escapes for
    // semicolon, comma and line break and must undo them. The stamps have no Z: they are floating
    // times and come back with the same clock time.
    const QByteArray text =
        Todo("SUMMARY:Café \\; thé\\, crème ☕\nDESCRIPTION:Ligne un\\nLigne deux\\nÜber\n"
             "CREATED:20250101T080000\nLAST-MODIFIED:20250102T093000\n"
             "X-APPLE-SORT-ORDER:734567890\n");
    const std::optional<TExchangeTask> task = ReadTodo(text);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->Uid, "other-1");
    EXPECT_EQ(task->Item.Text, QString::fromUtf8("Café ; thé, crème ☕"));
    EXPECT_EQ(task->Item.Note, QString::fromUtf8("Ligne un\nLigne deux\nÜber"));
    EXPECT_EQ(QDateTimeFromDateTime(task->Item.DateCreation),
              QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    EXPECT_EQ(QDateTimeFromDateTime(task->Item.DateModification),
              QDateTime(QDate(2025, 1, 2), QTime(9, 30)));
    EXPECT_EQ(task->Item.Pos, 734567890);
}

TEST(TodoRead, TakesTheTodoWithoutRecurrenceIdAndNothingFromOtherTexts)
{
    // The single occurrence stands first, so a reader that took the first VTODO would return the
    // wrong text. Text without a VTODO gives no value rather than an exception, unlike the damaged
    // items below, which throw.
    const QByteArray text = Crlf(
        "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VTODO\nUID:r\nRECURRENCE-ID;VALUE=DATE:20250308\n"
        "SUMMARY:one occurrence\nEND:VTODO\nBEGIN:VTODO\nUID:r\nSUMMARY:the series\nEND:VTODO\n"
        "END:VCALENDAR\n");
    EXPECT_EQ(Read(text).Text, "the series");
    EXPECT_FALSE(ReadTodo("").has_value());
    EXPECT_FALSE(ReadTodo("not iCalendar at all").has_value());
    EXPECT_FALSE(ReadTodo(Crlf("BEGIN:VCALENDAR\nBEGIN:VEVENT\nUID:e\nEND:VEVENT\nEND:VCALENDAR\n"))
                     .has_value());
}

// Position and stamps are fixed, so a written item has known lines, such as X-APPLE-SORT-ORDER:12.
// The defaults give an open task with no priority and no due date.
TItem Task(const char* text, qint32 status = 1, qint32 priority = 0, TDateTime due = 0)
{
    TItem item;
    item.Text = QString::fromUtf8(text);
    item.Status = status;
    item.Priority = priority;
    item.DueDate = due;
    item.Pos = 12;
    item.DateCreation = DateTimeFromQDateTime(QDateTime(QDate(2025, 2, 1), QTime(8, 0)));
    item.DateModification = DateTimeFromQDateTime(QDateTime(QDate(2025, 2, 3), QTime(9, 0)));
    return item;
}

// A calendar whose VTODO lies depth components deep, each opened by begin
// and closed by END:X-A, every line ended by lineEnd.
QByteArray Nested(int depth, const QByteArray& begin = "BEGIN:X-A",
                  const QByteArray& lineEnd = "\r\n")
{
    // VCALENDAR and VTODO add two levels to depth, so Nested(40) opens 42 components. With the
    // default arguments each BEGIN has its own line, and the nth component opens on line n.
    return "BEGIN:VCALENDAR" + lineEnd + QByteArray(begin + lineEnd).repeated(depth) +
           "BEGIN:VTODO" + lineEnd + "UID:deep" + lineEnd + "SUMMARY:deep" + lineEnd + "END:VTODO" +
           lineEnd + QByteArray("END:X-A" + lineEnd).repeated(depth) + "END:VCALENDAR" + lineEnd;
}

struct TDamagedCase
{
    const char* Name;
    // A QByteArray rather than a C string, since one case has a NUL inside, which would end a C
    // string early.
    QByteArray Text;
    // The line the refusal names.
    int Line;
};

void PrintTo(const TDamagedCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TodoDamaged : public testing::TestWithParam<TDamagedCase>
{
};

// A damaged item is refused with its line, and a task written over it is
// written anew.
TEST_P(TodoDamaged, IsRefusedWithItsLineAndWrittenOverAnew)
{
    try {
        const std::optional<TExchangeTask> read = ReadTodo(GetParam().Text);
        ADD_FAILURE() << "read " << (read ? read->Item.Text.toStdString() : "nothing");
    } catch (const EExchangeError& error) {
        EXPECT_EQ(error.Line(), GetParam().Line) << error.what();
    }
    // WriteTodo gets the same damaged text as its base and must neither throw nor carry the damage
    // over, as the result has to read without error.
    const TItem task = Task("Mended");
    const TItem back = Read(WriteTodo(GetParam().Text, task, "deep"));
    EXPECT_EQ(back.Text, task.Text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TodoDamaged,
    testing::Values(
        // Far deeper than a walk by recursion survives; the 33rd BEGIN is
        // one too many.
        TDamagedCase{"NestedHalfAMillionDeep", Nested(500000), 33},
        // The nesting in the spellings libical reads as BEGIN lines.
        TDamagedCase{"NestedInLowerCase", Nested(40, "begin:x-a"), 33},
        TDamagedCase{"NestedWithCarriageReturnsAlone", Nested(40, "BEGIN:X-A", "\r"), 1},
        TDamagedCase{"NestedWithFoldedBegins", Nested(40, "BEG\r\n IN:X-A"), 64},
        TDamagedCase{"NulInTheSummary",
                     Crlf("BEGIN:VCALENDAR\nBEGIN:VTODO\nUID:n\nSUMMARY:milk") +
                         QByteArray(1, '\0') + Crlf(" and honey\nEND:VTODO\nEND:VCALENDAR\n"),
                     4},
        // A note that reads as one byte more than a task holds: each
        // escaped line end is one byte, and the fold adds none.
        TDamagedCase{"NoteLongerThanATaskHolds",
                     Crlf("BEGIN:VCALENDAR\nBEGIN:VTODO\nUID:n\nSUMMARY:short\nDESCRIPTION:") +
                         QByteArray("\\n").repeated(TaskLimits::kMaxFieldBytes) +
                         Crlf("\n x\nEND:VTODO\nEND:VCALENDAR\n"),
                     5},
        // Each byte that is not UTF-8 is read as U+FFFD, three bytes long.
        TDamagedCase{"SummaryNotUtf8LongerThanATaskHolds",
                     Crlf("BEGIN:VCALENDAR\nBEGIN:VTODO\nUID:n\nSUMMARY:") +
                         QByteArray(TaskLimits::kMaxFieldBytes / 3 + 1, '\xFF') +
                         Crlf("\nEND:VTODO\nEND:VCALENDAR\n"),
                     4}),
    [](const auto& info) { return std::string(info.param.Name); });

// Nesting within the bound is read, wherever the VTODO lies.
TEST(TodoRead, NestingWithinTheBoundIsRead)
{
    // With VCALENDAR and VTODO this makes 32 open components, the most that is read: the 33rd is
    // refused above.
    EXPECT_EQ(Read(Nested(30)).Text, "deep");
}

// A note as long as a task holds is read, though escaped it takes twice the
// bytes.
TEST(TodoRead, ANoteUpToTheBoundIsReadWithItsEscapes)
{
    const QByteArray note = QByteArray("\\n").repeated(TaskLimits::kMaxFieldBytes);
    const QByteArray properties = "SUMMARY:long\nDESCRIPTION:" + note + "\n";
    const QByteArray text = Todo(properties.constData());
    EXPECT_EQ(Read(text).Note, QString(TaskLimits::kMaxFieldBytes, QLatin1Char('\n')));
}

struct TWriteCase
{
    const char* Name;
    TItem Task;
    // Lines the new item holds; lines it must not hold.
    QList<QByteArray> Present;
    // These are only the starts of lines, so DUE also rules out DUE;VALUE=DATE, while the entries
    // of Present are whole lines.
    QList<QByteArray> Absent;
};

void PrintTo(const TWriteCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TodoWriteNew : public testing::TestWithParam<TWriteCase>
{
};

TEST_P(TodoWriteNew, WritesTheValuesAndReadsThemBack)
{
    const TItem& task = GetParam().Task;
    const QByteArray text = WriteTodo({}, task, "notavo-1-2");
    // Splitting at LF leaves the CR on each line, so looking for the line plus CR also proves that
    // it ends in CR LF.
    const QList<QByteArray> lines = text.split('\n');
    for (const QByteArray& line : GetParam().Present)
        EXPECT_TRUE(lines.contains(line + "\r")) << line.constData() << "\n" << text.constData();
    // The LF in front ties the match to the start of a line, so COMPLETED is not found inside a
    // line such as STATUS:COMPLETED.
    for (const QByteArray& line : GetParam().Absent)
        EXPECT_FALSE(text.contains(QByteArray(QByteArray("\n") + line))) << line.constData() << "\n"
                                                                         << text.constData();

    const std::optional<TExchangeTask> back = ReadTodo(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Uid, "notavo-1-2");
    EXPECT_EQ(back->Item.Text, task.Text);
    EXPECT_EQ(back->Item.Note, task.Note);
    EXPECT_EQ(back->Item.Status, task.Status);
    EXPECT_EQ(back->Item.Priority, task.Priority);
    EXPECT_EQ(back->Item.DueDate, task.DueDate);
    EXPECT_EQ(back->Item.Pos, task.Pos);
    EXPECT_EQ(back->Item.DateCreation, task.DateCreation);
    EXPECT_EQ(back->Item.DateModification, task.DateModification);
}

TItem WithNote(TItem item, const char* note)
{
    item.Note = QString::fromUtf8(note);
    return item;
}

// Priorities 1 to 4 are written as 1, 3, 6 and 9, the lowest number of each range that the reader
// maps back to the same priority. A task with no priority, due date or note gets no line for it,
// rather than an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodoWriteNew,
    testing::Values(
        TWriteCase{"ToDo",
                   Task("a"),
                   {"STATUS:NEEDS-ACTION", "X-APPLE-SORT-ORDER:12"},
                   {"COMPLETED", "PRIORITY", "DUE", "DESCRIPTION"}},
        TWriteCase{"Done", Task("a", 2), {"STATUS:COMPLETED"}, {"STATUS:NEEDS"}},
        TWriteCase{"Do", Task("a", 1, 1), {"PRIORITY:1"}, {}},
        TWriteCase{"Plan", Task("a", 1, 2), {"PRIORITY:3"}, {}},
        TWriteCase{"Delegate", Task("a", 1, 3), {"PRIORITY:6"}, {}},
        TWriteCase{"Eliminate", Task("a", 1, 4), {"PRIORITY:9"}, {}},
        TWriteCase{"Due", Task("a", 1, 0, Day(2025, 3, 1)), {"DUE;VALUE=DATE:20250301"}, {}},
        TWriteCase{
            "NonAsciiAndLineBreaks",
            WithNote(Task("Café ☕, thé; ok"), "Ligne un\nLigne deux\n\nÜber ünd"),
            {"SUMMARY:Café ☕\\, thé\\; ok", "DESCRIPTION:Ligne un\\nLigne deux\\n\\nÜber ünd"},
            {}}));

// Line ends of another system are written as iCalendar's one line end.
TEST(TodoWriteNew, CarriageReturnsBecomeLineBreaks)
{
    // CR LF counts as one break and so does a lone CR, so the note comes back with three breaks,
    // not four.
    const QByteArray text =
        WriteTodo({}, WithNote(Task("a\r\nb"), "one\r\ntwo\rthree\n"), "notavo-1-2");
    const TItem back = Read(text);
    EXPECT_EQ(back.Text, "a\nb");
    EXPECT_EQ(back.Note, "one\ntwo\nthree\n");
}

// No iCalendar text holds a NUL: it is written as U+FFFD, in a new item and
// over another program's, and never cuts the text.
TEST(TodoWriteNew, ANulIsWrittenAsTheReplacementCharacter)
{
    const QString withNul = QStringLiteral("milk") + QChar(0) + QStringLiteral(" and honey");
    const QString written =
        QStringLiteral("milk") + QChar::ReplacementCharacter + QStringLiteral(" and honey");
    // Its CATEGORIES line tells the two passes apart: it must be in the text when this item is the
    // base, and must be missing from a new one.
    const QByteArray other = Todo("SUMMARY:old\nCATEGORIES:kept\n");
    for (const QByteArray& base : {QByteArray(), other}) {
        TItem task = Task("");
        task.Text = withNul;
        task.Note = withNul;
        const QByteArray text = WriteTodo(base, task, "other-1");
        EXPECT_FALSE(text.contains('\0'));
        const TItem back = Read(text);
        EXPECT_EQ(back.Text, written);
        EXPECT_EQ(back.Note, written);
        EXPECT_EQ(text.contains("CATEGORIES:kept"), base == other) << text.constData();
    }
}

// Another program's task: an alarm, categories, a parent, a long folded
// attachment, its own X- properties, a time zone and a second component.
const char* const ForeignTodo =
    "BEGIN:VCALENDAR\n"
    "VERSION:2.0\n"
    "PRODID:-//Phone//Tasks 1.0//EN\n"
    "BEGIN:VTIMEZONE\n"
    "TZID:Europe/Paris\n"
    "BEGIN:STANDARD\n"
    "DTSTART:19701025T030000\n"
    "TZOFFSETFROM:+0200\n"
    "TZOFFSETTO:+0100\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\n"
    "END:STANDARD\n"
    "END:VTIMEZONE\n"
    "BEGIN:VTODO\n"
    "UID:phone-42\n"
    "DTSTAMP:20250301T080000Z\n"
    "CREATED:20250301T080000Z\n"
    "LAST-MODIFIED:20250301T080000Z\n"
    "SUMMARY:Réserver la salle\n"
    "DESCRIPTION:Deux lignes\\nde note\n"
    "CATEGORIES:Travail,Réunions\n"
    "RELATED-TO;RELTYPE=PARENT:phone-41\n"
    "ATTACH;FMTTYPE=text/plain:https://files.example.org/a/very/long/path/that/is/\n"
    " folded/over/two/lines/plan.txt\n"
    "X-PHONE-COLOR:#ff8800\n"
    "x-lower-case-prop;X-PARAM=\"a;b\":keep me\n"
    "PRIORITY:2\n"
    "STATUS:IN-PROCESS\n"
    "PERCENT-COMPLETE:40\n"
    "DUE;TZID=Europe/Paris:20250304T093000\n"
    "X-APPLE-SORT-ORDER:5000\n"
    "BEGIN:VALARM\n"
    "ACTION:DISPLAY\n"
    "DESCRIPTION:Alarm text stays\n"
    "SUMMARY:alarm summary\n"
    "TRIGGER:-PT15M\n"
    "END:VALARM\n"
    "END:VTODO\n"
    "BEGIN:X-PHONE-EXTRA\n"
    "X-DATA:kept\n"
    "END:X-PHONE-EXTRA\n"
    "END:VCALENDAR\n";

// The names of the properties that Notavo rewrites.
const QList<QByteArray> Mapped{
    "SUMMARY", "DESCRIPTION",   "STATUS",  "COMPLETED",        "PRIORITY",
    "DUE",     "LAST-MODIFIED", "DTSTAMP", "PERCENT-COMPLETE", "X-APPLE-SORT-ORDER",
    "DTSTART", "DURATION"};

// The physical lines of the text, with the lines of mapped properties of the
// task itself (at the VTODO's level, continuation lines with them) left out.
QList<QByteArray> UnmappedLines(const QByteArray& text)
{
    // Inside VCALENDAR the depth is 1 and inside a VTODO directly below it 2, so the alarm's
    // DESCRIPTION at depth 3 is kept though its name is mapped. Equal lists for the text before
    // and after a write mean that the unmapped lines kept their bytes and their order.
    QList<QByteArray> kept;
    int depth = 0;
    bool inTodo = false;
    bool skipping = false;
    for (const QByteArray& line : text.split('\n')) {
        // A continuation line has no name of its own and shares the fate of the line it continues,
        // so skipping must keep its value here.
        if (line.startsWith(' ')) {
            if (!skipping)
                kept.append(line);
            continue;
        }
        // The name ends at the first semicolon or colon, so DUE;TZID=Europe/Paris is found as DUE;
        // upper case matches names written in any case.
        qsizetype end = 0;
        while (end < line.size() && line[end] != ';' && line[end] != ':')
            ++end;
        const QByteArray property = line.left(end).toUpper();
        // BEGIN raises the depth before the test and END lowers it after, so both lines count as
        // part of the component they open or close.
        if (property == "BEGIN")
            ++depth;
        if (line.startsWith("BEGIN:VTODO"))
            inTodo = true;
        skipping = inTodo && depth == 2 && Mapped.contains(property);
        if (!skipping)
            kept.append(line);
        if (line.startsWith("END:VTODO"))
            inTodo = false;
        if (property == "END")
            --depth;
    }
    return kept;
}

QByteArray LineOf(const QByteArray& text, const QByteArray& start)
{
    // Matches by prefix and returns the first hit with its CR, which is why the expected lines in
    // the tests end in CR. An empty result means that no line starts so.
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(start))
            return line;
    }
    return {};
}

class TodoUpdate : public testing::Test
{
protected:
    // Must stay declared before FBefore, which is read from it: members are initialised in the
    // order of declaration.
    const QByteArray FBase = Crlf(ForeignTodo);
    const TItem FBefore = Read(FBase);
};

TEST_F(TodoUpdate, AnUnchangedTaskLeavesTheTextAsItIs)
{
    // Only values that changed may be rewritten: PRIORITY:2 and IN-PROCESS both read as 1, so
    // writing them again would give PRIORITY:1 and NEEDS-ACTION and lose what the other program
    // had stored.
    EXPECT_EQ(WriteTodo(FBase, FBefore, "phone-42"), FBase);
    // A due time and PRIORITY 2 and IN-PROCESS read as they are written back.
    EXPECT_EQ(FBefore.Priority, 1);
    EXPECT_EQ(FBefore.Status, 1);
}

TEST_F(TodoUpdate, EveryValueChangedKeepsTheOtherLinesByteForByte)
{
    TItem task = FBefore;
    task.Text = QStringLiteral("Réserver la grande salle");
    task.Note = QStringLiteral("Une ligne");
    task.Status = 2;
    task.Priority = 4;
    task.DueDate = Day(2025, 3, 6);
    task.Pos = 7;
    task.DateModification = DateTimeFromQDateTime(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    const QByteArray text = WriteTodo(FBase, task, "phone-42");

    EXPECT_EQ(UnmappedLines(text), UnmappedLines(FBase)) << text.constData();
    const TItem back = Read(text);
    EXPECT_EQ(back.Text, task.Text);
    EXPECT_EQ(back.Note, task.Note);
    EXPECT_EQ(back.Status, 2);
    EXPECT_EQ(back.Priority, 4);
    EXPECT_EQ(back.DueDate, Day(2025, 3, 6));
    EXPECT_EQ(back.Pos, 7);
    EXPECT_EQ(back.DateModification, task.DateModification);
    // The due time and its zone stay; only the day moves.
    EXPECT_EQ(LineOf(text, "DUE"), "DUE;TZID=Europe/Paris:20250306T093000\r");
    // The base has 40; completing the task raises it to 100.
    EXPECT_EQ(LineOf(text, "PERCENT-COMPLETE"), "PERCENT-COMPLETE:100\r");
    EXPECT_TRUE(text.contains("\r\nCOMPLETED:"));
    // The alarm's own DESCRIPTION and SUMMARY are not the task's.
    EXPECT_TRUE(text.contains("\r\nDESCRIPTION:Alarm text stays\r\nSUMMARY:alarm summary\r\n"));
}

TEST_F(TodoUpdate, OneChangedValueRewritesOnlyItsLineAndTheStamps)
{
    TItem task = FBefore;
    task.Text = QStringLiteral("Autre");
    task.DateModification = DateTimeFromQDateTime(QDateTime(QDate(2025, 3, 5), QTime(10, 0)));
    const QByteArray text = WriteTodo(FBase, task, "phone-42");
    QList<QByteArray> before = FBase.split('\n');
    QList<QByteArray> after = text.split('\n');
    // The loop indexes both lists by the same number, so unequal lengths have to stop the test
    // here.
    ASSERT_EQ(before.size(), after.size());
    QList<QByteArray> changed;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i] != after[i])
            changed.append(after[i].left(after[i].indexOf(':')));
    }
    // The names are in the order of the lines in ForeignTodo. These three lines have no
    // parameters, so cutting at the colon leaves the bare name.
    EXPECT_EQ(changed, QList<QByteArray>({"DTSTAMP", "LAST-MODIFIED", "SUMMARY"}));
}

TEST_F(TodoUpdate, ReopeningAndRemovingValues)
{
    TItem done = FBefore;
    done.Status = 2;
    // The first write adds the COMPLETED line and sets PERCENT-COMPLETE to 100, so the second has
    // something to take back.
    const QByteArray completed = WriteTodo(FBase, done, "phone-42");
    TItem reopened = Read(completed);
    reopened.Status = 1;
    reopened.Note.clear();
    reopened.Priority = 0;
    reopened.DueDate = 0;
    const QByteArray text = WriteTodo(completed, reopened, "phone-42");

    // Reopening doesn't bring back the IN-PROCESS and 40 of the first text: the base is now the
    // completed item, which no longer holds them.
    EXPECT_EQ(LineOf(text, "STATUS"), "STATUS:NEEDS-ACTION\r");
    EXPECT_EQ(LineOf(text, "PERCENT-COMPLETE"), "PERCENT-COMPLETE:0\r");
    for (const char* gone : {"COMPLETED", "PRIORITY", "DUE"})
        EXPECT_TRUE(LineOf(text, gone).isEmpty()) << gone;
    EXPECT_TRUE(text.contains("\r\nDESCRIPTION:Alarm text stays\r\n"));
    EXPECT_FALSE(text.contains("Deux lignes"));
    EXPECT_EQ(UnmappedLines(text), UnmappedLines(FBase));
}

// An item read from an XML reply has lost its CRs: written back, each line
// ends in CR LF again, the other lines otherwise as they were.
TEST(TodoUpdateLineEnds, AnItemWithBareLineFeedsIsWrittenWithCrLf)
{
    const QByteArray base =
        Todo("SUMMARY:a\nCATEGORIES:x\nX-OTHER;P=1:long\n value\n").replace("\r\n", "\n");
    TItem task = Read(base);
    task.Text = QStringLiteral("b");
    task.Priority = 2;
    const QByteArray text = WriteTodo(base, task, "other-1");
    // With each CR LF pair taken out, a CR or LF that is left stood alone.
    QByteArray bare = text;
    bare.replace("\r\n", "");
    EXPECT_FALSE(bare.contains('\n')) << text.toStdString();
    EXPECT_FALSE(bare.contains('\r')) << text.toStdString();
    EXPECT_TRUE(text.contains("\r\nSUMMARY:b\r\nCATEGORIES:x\r\nX-OTHER;P=1:long\r\n value\r\n"))
        << text.toStdString();
    // The base has no PRIORITY, so this line is added; 3 is how priority 2 is written, and it
    // reads back as 2.
    EXPECT_TRUE(text.contains("\r\nPRIORITY:3\r\n"));
    EXPECT_TRUE(text.endsWith("END:VCALENDAR\r\n"));
    EXPECT_EQ(Read(text).Priority, 2);
}

struct TRecurrenceCase
{
    const char* Name;
    const char* Properties;
    // The lines after completion; empty when the task is simply done.
    const char* Dtstart;
    // An empty Due marks the cases in which the repeat ends. An empty Dtstart beside a filled Due
    // means that the item has no DTSTART and must not gain one.
    const char* Due;
};

void PrintTo(const TRecurrenceCase& c, std::ostream* out)
{
    *out << c.Name;
}

class TodoRecurrence : public testing::TestWithParam<TRecurrenceCase>
{
};

TEST_P(TodoRecurrence, CompletingMovesToTheNextOccurrence)
{
    const QByteArray base = Todo(GetParam().Properties);
    TItem task = Read(base);
    task.Status = 2;
    // WriteTodo sets this when the completed task has no next occurrence to move to, and the
    // status then stays 2. Otherwise the task reads back as open, with the dates of the next
    // occurrence.
    bool repeatEnded = false;
    const QByteArray text = WriteTodo(base, task, "other-1", &repeatEnded);
    const TItem back = Read(text);
    EXPECT_EQ(repeatEnded, *GetParam().Due == '\0');
    if (*GetParam().Due == '\0') {
        EXPECT_EQ(back.Status, 2);
        EXPECT_EQ(LineOf(text, "STATUS"), "STATUS:COMPLETED\r");
        return;
    }
    EXPECT_EQ(back.Status, 1);
    EXPECT_TRUE(LineOf(text, "COMPLETED").isEmpty());
    EXPECT_EQ(LineOf(text, "DUE"), QByteArray(GetParam().Due) + "\r");
    EXPECT_EQ(LineOf(text, "DTSTART"),
              *GetParam().Dtstart ? QByteArray(GetParam().Dtstart) + "\r" : QByteArray());
    EXPECT_EQ(LineOf(text, "RRULE"), LineOf(base, "RRULE"));
}

// The due date keeps its distance from the start. Weekly from 1 March, the start goes to 8 March
// and the due date, one day later, to 9 March; monthly on the last day, 31 January goes to 28
// February with clock times and zone kept. With DUE alone the rule counts from the due date: 1
// March plus three days is 4 March. COUNT=1 is used up by the first occurrence, so nothing
// follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodoRecurrence,
    testing::Values(
        TRecurrenceCase{"WeeklyDays",
                        "DTSTART;VALUE=DATE:20250301\nDUE;VALUE=DATE:20250302\n"
                        "RRULE:FREQ=WEEKLY\nSTATUS:NEEDS-ACTION\n",
                        "DTSTART;VALUE=DATE:20250308", "DUE;VALUE=DATE:20250309"},
        TRecurrenceCase{"MonthlyWithTimeAndZone",
                        "DTSTART;TZID=Europe/Paris:20250131T090000\n"
                        "DUE;TZID=Europe/Paris:20250131T100000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-1\n",
                        "DTSTART;TZID=Europe/Paris:20250228T090000",
                        "DUE;TZID=Europe/Paris:20250228T100000"},
        TRecurrenceCase{"DueAlone", "DUE;VALUE=DATE:20250301\nRRULE:FREQ=DAILY;INTERVAL=3\n", "",
                        "DUE;VALUE=DATE:20250304"},
        TRecurrenceCase{"Yearly", "DUE;VALUE=DATE:20250301\nRRULE:FREQ=YEARLY\n", "",
                        "DUE;VALUE=DATE:20260301"},
        TRecurrenceCase{"LastOccurrence",
                        "DTSTART;VALUE=DATE:20250301\nDUE;VALUE=DATE:20250301\n"
                        "RRULE:FREQ=WEEKLY;COUNT=1\n",
                        "", ""},
        TRecurrenceCase{"EveryTwoHours",
                        "DTSTART:20250301T100000\nDUE:20250301T110000\n"
                        "RRULE:FREQ=HOURLY;INTERVAL=2\n",
                        "DTSTART:20250301T120000", "DUE:20250301T130000"},
        // A day that only leap years have, years away: found day by day.
        TRecurrenceCase{"LeapDay",
                        "DTSTART;VALUE=DATE:20240229\nDUE;VALUE=DATE:20240229\n"
                        "RRULE:FREQ=DAILY;BYMONTH=2;BYMONTHDAY=29\n",
                        "DTSTART;VALUE=DATE:20280229", "DUE;VALUE=DATE:20280229"},
        // Second by second, that day lies beyond the search's reach: the
        // task is done, without the hours that trying each second would take.
        TRecurrenceCase{"LeapDayOfTheYearBySeconds",
                        "DTSTART:20250301T100000\nDUE:20250301T110000\n"
                        "RRULE:FREQ=SECONDLY;COUNT=1000000;BYYEARDAY=366\n",
                        "", ""}));

// Names in any case and a VTODO inside another component are found by the
// reader and the writer alike.
TEST(TodoUpdateStructure, FindsTheSameTodoAsTheReader)
{
    // In the first text an event with its own summary stands before the task, so taking the first
    // component would change the wrong one; in the second the VTODO lies one level deeper.
    for (const char* base :
         {"begin:vcalendar\nbegin:vevent\nuid:e\nsummary:event\nend:vevent\nbegin:vtodo\nuid:t\n"
          "summary:task\nend:vtodo\nend:vcalendar\n",
          "BEGIN:VCALENDAR\nBEGIN:X-GROUP\nBEGIN:VTODO\nUID:t\nSUMMARY:task\nEND:VTODO\n"
          "END:X-GROUP\nEND:VCALENDAR\n"}) {
        TItem task = Read(base);
        ASSERT_EQ(task.Text, "task") << base;
        task.Text = QStringLiteral("changed");
        // PRIORITY is new to both texts, so the writer has to place it inside the same VTODO for
        // the reader to find it.
        task.Priority = 3;
        const QByteArray text = WriteTodo(base, task, "t");
        EXPECT_EQ(Read(text).Text, "changed") << text.constData();
        EXPECT_EQ(Read(text).Priority, 3) << text.constData();
    }
}

} // namespace
