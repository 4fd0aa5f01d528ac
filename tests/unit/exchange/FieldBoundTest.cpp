// A text or note longer than a task may hold is refused with its line; one
// that just fits is read. The bound counts UTF-8 bytes.
#include "exchange/ExchangeError.h"
#include "exchange/ExchangeFormat.h"
#include "store/TaskLimits.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct TBoundCase
{
    const char* Name;
    TExchangeFormat Format;
    // The file of two tasks, with %1 where the long text or note goes, on
    // line 3.
    const char* File;
};

class FieldBound : public testing::TestWithParam<TBoundCase>
{
};

// "é" repeated to bytes UTF-8 bytes (bytes even).
QString LongText(qint64 bytes)
{
    return QString(qsizetype(bytes / 2), QChar(0xE9));
}

TEST_P(FieldBound, AValueUpToTheBoundIsReadAndOneLongerRefused)
{
    const QString file = QString::fromUtf8(GetParam().File);
    const QString fits = LongText(TaskLimits::kMaxFieldBytes);
    const std::vector<TExchangeTask> read = ReadTasks(GetParam().Format, file.arg(fits).toUtf8());
    ASSERT_EQ(read.size(), 2U);
    EXPECT_TRUE(std::any_of(read.begin(), read.end(), [&](const TExchangeTask& task) {
        return task.Item.Text == fits || task.Item.Note == fits;
    }));

    try {
        const auto refused =
            ReadTasks(GetParam().Format, file.arg(fits + QLatin1Char('x')).toUtf8());
        FAIL() << "read " << refused.size() << " tasks";
    } catch (const EExchangeError& error) {
        EXPECT_EQ(error.Line(), 3) << error.what();
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("line 3: a text or note is longer than 1 MiB, the most a task "
                                 "holds"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FieldBound,
    testing::Values(TBoundCase{"csv_text", TExchangeFormat::Csv, "text\r\nfirst\r\n%1\r\n"},
                    TBoundCase{"csv_note", TExchangeFormat::Csv,
                               "note,text\r\n,first\r\n%1,second\r\n"},
                    TBoundCase{"txt_text", TExchangeFormat::TodoTxt, "first\n\n%1\n"},
                    TBoundCase{"txt_note", TExchangeFormat::TodoTxt, "first\n\nsecond note:%1\n"},
                    TBoundCase{"ics_text", TExchangeFormat::ICalendar,
                               "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:%1\r\nEND:VTODO\r\n"
                               "BEGIN:VTODO\r\nSUMMARY:second\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"},
                    // The value starts after the ':' outside the quotes.
                    TBoundCase{"ics_note", TExchangeFormat::ICalendar,
                               "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\n"
                               "DESCRIPTION;ALTREP=\"cid:note\":%1\r\nSUMMARY:first\r\n"
                               "END:VTODO\r\nBEGIN:VTODO\r\nSUMMARY:second\r\nEND:VTODO\r\n"
                               "END:VCALENDAR\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
