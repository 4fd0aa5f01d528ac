/*
 * Maps file names and short names to a format, and hands tasks or bytes to that format's own
 * writer or reader; nothing is built or parsed here. A new enumerator needs a branch in each
 * switch and a name in FormatOfName.
 */
#include "exchange/ExchangeFormat.h"

#include "exchange/CsvFormat.h"
#include "exchange/ICalendarFormat.h"
#include "exchange/TodoTxtFormat.h"

#include <QFileInfo>

std::optional<TExchangeFormat> FormatOfFileName(const QString& path)
{
    // suffix() is what follows the last dot, so "a.old.CSV" gives "csv"; FormatOfName compares
    // exactly, hence the lower-casing here.
    return FormatOfName(QFileInfo(path).suffix().toLower());
}

std::optional<TExchangeFormat> FormatOfName(const QString& name)
{
    if (name == QLatin1String("ics"))
        return TExchangeFormat::ICalendar;
    if (name == QLatin1String("csv"))
        return TExchangeFormat::Csv;
    if (name == QLatin1String("txt"))
        return TExchangeFormat::TodoTxt;
    return std::nullopt;
}

QString FormatName(TExchangeFormat format)
{
    switch (format) {
    case TExchangeFormat::ICalendar:
        return QStringLiteral("ics");
    case TExchangeFormat::Csv:
        return QStringLiteral("csv");
    case TExchangeFormat::TodoTxt:
        return QStringLiteral("txt");
    }
    return {};
}

QByteArray WriteTasks(TExchangeFormat format, const std::vector<const TItem*>& tasks,
                      const QHash<qint64, QString>& syncUids)
{
    switch (format) {
    case TExchangeFormat::ICalendar:
        // Only this format is given syncUids; the other two writers take the tasks alone.
        return WriteICalendar(tasks, syncUids);
    case TExchangeFormat::Csv:
        return WriteCsv(tasks);
    case TExchangeFormat::TodoTxt:
        return WriteTodoTxt(tasks);
    }
    return {};
}

std::vector<TExchangeTask> ReadTasks(TExchangeFormat format, const QByteArray& data)
{
    switch (format) {
    case TExchangeFormat::ICalendar:
        return ReadICalendar(data);
    case TExchangeFormat::Csv:
        return ReadCsv(data);
    case TExchangeFormat::TodoTxt:
        return ReadTodoTxt(data);
    }
    // Reached only by a value outside the enumerators; the caller sees the same empty list as for
    // a file without tasks.
    return {};
}
