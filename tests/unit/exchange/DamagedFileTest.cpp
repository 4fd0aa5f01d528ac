// A damaged file is refused as a whole, naming the line where reading failed.
#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormat.h"

#include <gtest/gtest.h>

namespace {

struct TDamaged
{
    // Becomes the end of the test's name, so it must be unique here and hold only letters, digits
    // and underscores.
    const char* Name;
    TExchangeFormat Format;
    // A QByteArray keeps its own length, so a case may hold a NUL or bytes that are not UTF-8.
    QByteArray Data;
    int Line;
};

class DamagedFile : public testing::TestWithParam<TDamaged>
{
};

TEST_P(DamagedFile, IsRefusedWithItsLine)
{
    try {
        const auto read = ReadTasks(GetParam().Format, GetParam().Data);
        // Reached only when the reader returned instead of throwing, so the count shows how much
        // of the damaged file was accepted.
        FAIL() << "read " << read.size() << " tasks";
    } catch (const EExchangeError& error) {
        EXPECT_EQ(error.Line(), GetParam().Line) << error.what();
        // The number stands twice in the error, in Line() and at the start of the message, and
        // both must agree.
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .startsWith(QStringLiteral("line %1: ").arg(GetParam().Line)));
    }
}

const QByteArray kTodoStart = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\nUID:a\r\n";

// A calendar whose VTODO lies depth X-A components deep.
QByteArray Nested(int depth)
{
    return "BEGIN:VCALENDAR\r\n" + QByteArray("BEGIN:X-A\r\n").repeated(depth) +
           "BEGIN:VTODO\r\nUID:a\r\nSUMMARY:deep\r\nEND:VTODO\r\n" +
           QByteArray("END:X-A\r\n").repeated(depth) + "END:VCALENDAR\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    testing::Values(
        TDamaged{"ics_not_icalendar", TExchangeFormat::ICalendar, "Buy milk\n", 1},
        TDamaged{"ics_empty", TExchangeFormat::ICalendar, "", 1},
        TDamaged{"ics_bad_due", TExchangeFormat::ICalendar,
                 kTodoStart +
                     "SUMMARY:a\r\nDUE;VALUE=DATE:2026-99\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
                 6},
        TDamaged{"ics_bad_created", TExchangeFormat::ICalendar,
                 kTodoStart + "SUMMARY:a\r\n SUMMARY goes on\r\nCREATED:yesterday\r\nEND:VTODO\r\n"
                              "END:VCALENDAR\r\n",
                 7},
        TDamaged{"ics_crossed_end", TExchangeFormat::ICalendar,
                 kTodoStart + "SUMMARY:a\r\nEND:VCALENDAR\r\n", 6},
        TDamaged{"ics_cut_short", TExchangeFormat::ICalendar, kTodoStart + "SUMMARY:a\r\n", 5},
        TDamaged{"ics_not_utf8", TExchangeFormat::ICalendar,
                 kTodoStart + "SUMMARY:caf\xE9\r\nEND:VTODO\r\nEND:VCALENDAR\r\n", 5},
        TDamaged{"ics_nul_in_summary", TExchangeFormat::ICalendar,
                 kTodoStart + "SUMMARY:milk" + QByteArray(1, '\0') +
                     " and honey\r\nEND:VTODO\r\nEND:VCALENDAR\r\n",
                 5},
        // Far deeper than a walk by recursion survives; the 33rd BEGIN is one
        // too many.
        TDamaged{"ics_nested_100000_deep", TExchangeFormat::ICalendar, Nested(100000), 33},
        TDamaged{"csv_open_quote", TExchangeFormat::Csv,
                 "text,note\r\nfine,\"ok\"\r\nbad,\"never\r\nclosed\r\n", 3},
        TDamaged{"csv_text_after_quote", TExchangeFormat::Csv, "text,note\n\"a\"b,\n", 2},
        TDamaged{"csv_field_count", TExchangeFormat::Csv, "text,note\na,b\na,b,c\n", 3},
        TDamaged{"csv_bad_due", TExchangeFormat::Csv, "text,due\na,2026-01-01\nb,2026-13-01\n", 3},
        TDamaged{"csv_bad_priority", TExchangeFormat::Csv, "text,priority\r\n\r\na,urgent\r\n", 3},
        TDamaged{"csv_no_text_column", TExchangeFormat::Csv, "title,note\na,b\n", 1},
        TDamaged{"txt_bad_due", TExchangeFormat::TodoTxt, "(A) first\nsecond due:tomorrow\n", 2},
        TDamaged{"txt_not_utf8", TExchangeFormat::TodoTxt, "one\ntwo\n\xFF\xFEthree\n", 3}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
