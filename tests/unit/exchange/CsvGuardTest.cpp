// A CSV cell that a spreadsheet would run as a formula is written behind a
// quote, and the reader takes the quote off again: every text comes back as
// it was, a text that truly starts with quotes included.
#include "exchange/ExchangeFormat.h"

#include <gtest/gtest.h>

namespace {

struct TGuardCase
{
    QString Text;
    // The cell as the file holds it, quotes of the CSV field included.
    QString Cell;
};

TEST(CsvGuard, FormulaCellsAreGuardedAndEveryTextReadsBackAsItWas)
{
    const std::vector<TGuardCase> cases{
        {QStringLiteral("=HYPERLINK(\"http://x\")"),
         QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\")\"")},
        {QStringLiteral("+1"), QStringLiteral("'+1")},
        {QStringLiteral("-2"), QStringLiteral("'-2")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("\tindented"), QStringLiteral("'\tindented")},
        {QStringLiteral("\rreturn"), QStringLiteral("\"'\rreturn\"")},
        {QStringLiteral("'=quoted"), QStringLiteral("''=quoted")},
        {QStringLiteral("''+twice"), QStringLiteral("'''+twice")},
        {QStringLiteral("'plain"), QStringLiteral("'plain")},
        {QStringLiteral("'"), QStringLiteral("'")},
        {QStringLiteral("a = b"), QStringLiteral("a = b")},
    };
    std::vector<TItem> tasks(cases.size());
    std::vector<const TItem*> order;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        tasks[i].Text = cases[i].Text;
        tasks[i].Note = cases[i].Text;
        tasks[i].Status = 1;
        tasks[i].Pos = -qint32(i);
        order.push_back(&tasks[i]);
    }
    const QByteArray file = WriteTasks(TExchangeFormat::Csv, order);
    const QStringList rows = QString::fromUtf8(file).split(QStringLiteral("\r\n"));
    const std::vector<TExchangeTask> read = ReadTasks(TExchangeFormat::Csv, file);

    ASSERT_EQ(read.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Text.toStdString());
        EXPECT_TRUE(
            rows.value(qsizetype(i) + 1)
                .startsWith(cases[i].Cell + QLatin1Char(',') + cases[i].Cell + QLatin1Char(',')));
        EXPECT_EQ(read[i].Item.Text, cases[i].Text);
        EXPECT_EQ(read[i].Item.Note, cases[i].Text);
        EXPECT_EQ(read[i].Item.Pos, tasks[i].Pos);
    }
}

} // namespace
