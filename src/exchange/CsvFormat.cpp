#include "exchange/CsvFormat.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeText.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<const char*, 5> kPriorities{"", "do", "plan", "delegate", "eliminate"};
const QStringList kColumns{QStringLiteral("text"),     QStringLiteral("note"),
                           QStringLiteral("status"),   QStringLiteral("priority"),
                           QStringLiteral("due"),      QStringLiteral("created"),
                           QStringLiteral("modified"), QStringLiteral("position")};

QString Field(const QString& value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

struct TRecord
{
    int Line;
    QStringList Fields;
};

// The records of the lines, blank lines skipped; a quoted field may span lines.
std::vector<TRecord> Records(const QStringList& lines)
{
    std::vector<TRecord> records;
    for (int at = 0; at < lines.size(); ++at) {
        if (lines[at].isEmpty())
            continue;
        TRecord record{at + 1, {}};
        QString field;
        bool quoted = false;
        qsizetype i = 0;
        for (;;) {
            const QString& line = lines[at];
            if (quoted) {
                if (i >= line.size()) {
                    if (++at >= lines.size())
                        throw EExchangeError(record.Line,
                                             QStringLiteral("a quote is never closed"));
                    field += QLatin1Char('\n');
                    i = 0;
                } else if (line[i] != QLatin1Char('"')) {
                    field += line[i++];
                } else if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    i += 2;
                } else {
                    quoted = false;
                    ++i;
                    if (i < line.size() && line[i] != QLatin1Char(','))
                        throw EExchangeError(at + 1, QStringLiteral("text after a closing quote"));
                }
            } else if (i >= line.size()) {
                record.Fields.append(field);
                break;
            } else if (line[i] == QLatin1Char(',')) {
                record.Fields.append(std::exchange(field, QString()));
                ++i;
            } else if (line[i] == QLatin1Char('"')) {
                if (!field.isEmpty())
                    throw EExchangeError(at + 1, QStringLiteral("a quote inside a field"));
                quoted = true;
                ++i;
            } else {
                field += line[i++];
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

TDateTime Moment(const QString& value, int line)
{
    if (value.isEmpty())
        return 0;
    const std::optional<TDateTime> moment = MomentOfIso(value);
    if (!moment)
        throw EExchangeError(line, QStringLiteral("not a date and time: ") + value);
    return *moment;
}

} // namespace

QByteArray WriteCsv(const std::vector<const TItem*>& tasks)
{
    QString text = kColumns.join(QLatin1Char(',')) + QLatin1String("\r\n");
    for (const TItem* task : tasks) {
        const QStringList fields{
            Field(task->Text),
            Field(task->Note),
            task->Status == 2 ? QStringLiteral("done") : QStringLiteral("todo"),
            QLatin1String(
                kPriorities.at(task->Priority >= 0 && task->Priority <= 4 ? task->Priority : 0)),
            IsoDay(task->DueDate),
            IsoMoment(task->DateCreation),
            IsoMoment(task->DateModification),
            QString::number(task->Pos)};
        text += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return text.toUtf8();
}

std::vector<TExchangeTask> ReadCsv(const QByteArray& data)
{
    const std::vector<TRecord> records = Records(Utf8Lines(data));
    if (records.empty())
        return {};
    QHash<QString, qsizetype> column;
    for (qsizetype i = 0; i < records.front().Fields.size(); ++i)
        column.insert(records.front().Fields[i].trimmed().toLower(), i);
    if (!column.contains(QStringLiteral("text")))
        throw EExchangeError(records.front().Line,
                             QStringLiteral("the header names no text column"));

    std::vector<TExchangeTask> tasks;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const TRecord& record = records[r];
        if (record.Fields.size() != records.front().Fields.size())
            throw EExchangeError(record.Line, QStringLiteral("the row does not have ") +
                                                  QString::number(records.front().Fields.size()) +
                                                  QStringLiteral(" fields"));
        const auto value = [&](const char* name) {
            return record.Fields.value(column.value(QLatin1String(name), -1));
        };
        TItem item;
        item.Text = value("text");
        item.Note = value("note");
        const QString status = value("status");
        if (status != QLatin1String("done") && status != QLatin1String("todo") && !status.isEmpty())
            throw EExchangeError(record.Line, QStringLiteral("not a status: ") + status);
        item.Status = status == QLatin1String("done") ? 2 : 1;
        const QString priority = value("priority");
        const auto level =
            std::find_if(kPriorities.begin(), kPriorities.end(),
                         [&](const char* name) { return priority == QLatin1String(name); });
        if (level == kPriorities.end())
            throw EExchangeError(record.Line, QStringLiteral("not a priority: ") + priority);
        item.Priority = qint32(level - kPriorities.begin());
        const QString due = value("due");
        const std::optional<TDateTime> day = DayOfIso(due);
        if (!due.isEmpty() && !day)
            throw EExchangeError(record.Line, QStringLiteral("not a date: ") + due);
        item.DueDate = day.value_or(0);
        item.DateCreation = Moment(value("created"), record.Line);
        item.DateModification = Moment(value("modified"), record.Line);
        bool number = true;
        const QString position = value("position");
        item.Pos = position.isEmpty() ? 0 : position.toInt(&number);
        if (!number)
            throw EExchangeError(record.Line, QStringLiteral("not a position: ") + position);
        tasks.push_back({std::move(item), {}});
    }
    return tasks;
}
