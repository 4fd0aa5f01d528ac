#include "exchange/CsvFormat.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The quote put before a cell that a spreadsheet would run as a formula.
constexpr QChar kGuard = QLatin1Char('\'');
constexpr std::array<const char*, 5> kPriorities{"", "do", "plan", "delegate", "eliminate"};
const QStringList kColumns{QStringLiteral("text"),     QStringLiteral("note"),
                           QStringLiteral("status"),   QStringLiteral("priority"),
                           QStringLiteral("due"),      QStringLiteral("created"),
                           QStringLiteral("modified"), QStringLiteral("position")};

// The first characters by which a spreadsheet takes a cell for a formula.
bool StartsAsFormula(QStringView value)
{
    return !value.isEmpty() && QStringView(u"=+-@\t\r").contains(value.front());
}

// Whether a cell needs the guard: it starts as a formula after any number of
// guard quotes. Guarding these too makes the guard undone exactly on reading,
// whatever the text.
bool NeedsGuard(QStringView value)
{
    qsizetype at = 0;
    while (at < value.size() && value[at] == kGuard)
        ++at;
    return StartsAsFormula(value.sliced(at));
}

QString Field(const QString& value)
{
    const QString guarded = NeedsGuard(value) ? kGuard + value : value;
    if (!guarded.contains(QLatin1Char(',')) && !guarded.contains(QLatin1Char('"')) &&
        !guarded.contains(QLatin1Char('\n')) && !guarded.contains(QLatin1Char('\r')))
        return guarded;
    QString quoted = guarded;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The value of a cell as written, its guard taken off.
QString Unguarded(const QString& cell)
{
    return cell.startsWith(kGuard) && NeedsGuard(QStringView(cell).sliced(1)) ? cell.sliced(1)
                                                                              : cell;
}

// The records of a CSV text, one after the other: blank lines are skipped,
// a quoted field may span lines (its line ends read as "\n").
class TRecordReader final
{
public:
    explicit TRecordReader(QStringView text) : FText(text) {}

    // The fields of the next record, and the line where it starts; false at
    // the end of the text.
    bool Next(QStringList& fields, int& line)
    {
        while (FAt < FText.size() && LineEnd() > 0)
            NextLine();
        if (FAt >= FText.size())
            return false;
        line = FLine;
        fields.clear();
        QString field;
        bool quoted = false;
        for (;;) {
            if (FAt >= FText.size()) {
                if (quoted)
                    throw EExchangeError(line, QStringLiteral("a quote is never closed"));
                fields.append(field);
                return true;
            }
            const QChar at = FText[FAt];
            if (LineEnd() > 0) {
                if (!quoted) {
                    fields.append(field);
                    NextLine();
                    return true;
                }
                field += QLatin1Char('\n');
                NextLine();
            } else if (quoted) {
                if (at != QLatin1Char('"')) {
                    field += Run(u"\"\n\r");
                } else if (FAt + 1 < FText.size() && FText[FAt + 1] == QLatin1Char('"')) {
                    field += at;
                    FAt += 2;
                } else {
                    quoted = false;
                    ++FAt;
                    if (FAt < FText.size() && LineEnd() == 0 && FText[FAt] != QLatin1Char(','))
                        throw EExchangeError(FLine, QStringLiteral("text after a closing quote"));
                }
            } else if (at == QLatin1Char(',')) {
                fields.append(std::exchange(field, QString()));
                ++FAt;
            } else if (at == QLatin1Char('"')) {
                if (!field.isEmpty())
                    throw EExchangeError(FLine, QStringLiteral("a quote inside a field"));
                quoted = true;
                ++FAt;
            } else {
                field += Run(u",\"\n\r");
            }
        }
    }

private:
    // The text from the reading place to before the next of ends after it;
    // the reading place moves past it.
    QStringView Run(QStringView ends)
    {
        const qsizetype start = FAt;
        do
            ++FAt;
        while (FAt < FText.size() && !ends.contains(FText[FAt]));
        return FText.sliced(start, FAt - start);
    }
    // The length of the line end at the reading place ("\n" or "\r\n"); 0
    // for none.
    qsizetype LineEnd() const
    {
        if (FText[FAt] == QLatin1Char('\n'))
            return 1;
        return FText[FAt] == QLatin1Char('\r') && FAt + 1 < FText.size() &&
                       FText[FAt + 1] == QLatin1Char('\n')
                   ? 2
                   : 0;
    }
    void NextLine()
    {
        FAt += LineEnd();
        ++FLine;
    }

    QStringView FText;
    qsizetype FAt = 0;
    int FLine = 1;
};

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
    const QString text = Utf8Document(data);
    TRecordReader reader(text);
    QStringList header;
    int line = 0;
    if (!reader.Next(header, line))
        return {};
    // Where each of kColumns is in a row; -1 for one the header does not name.
    std::vector<qsizetype> where(std::size_t(kColumns.size()), -1);
    for (qsizetype i = 0; i < header.size(); ++i) {
        const qsizetype known = kColumns.indexOf(header[i].trimmed().toLower());
        if (known >= 0)
            where[std::size_t(known)] = i;
    }
    const auto field = [&](const char* name) {
        return where[std::size_t(kColumns.indexOf(QLatin1String(name)))];
    };
    if (field("text") < 0)
        throw EExchangeError(line, QStringLiteral("the header names no text column"));

    std::vector<TExchangeTask> tasks;
    QStringList fields;
    while (reader.Next(fields, line)) {
        if (fields.size() != header.size())
            throw EExchangeError(line, QStringLiteral("the row does not have ") +
                                           QString::number(header.size()) +
                                           QStringLiteral(" fields"));
        const auto value = [&](const char* name) {
            const qsizetype at = field(name);
            return at < 0 ? QString() : Unguarded(fields[at]);
        };
        TItem item;
        item.Text = value("text");
        item.Note = value("note");
        CheckFieldSize(item.Text, line);
        CheckFieldSize(item.Note, line);
        const QString status = value("status");
        if (status != QLatin1String("done") && status != QLatin1String("todo") && !status.isEmpty())
            throw EExchangeError(line, QStringLiteral("not a status: ") + status);
        item.Status = status == QLatin1String("done") ? 2 : 1;
        const QString priority = value("priority");
        const auto level =
            std::find_if(kPriorities.begin(), kPriorities.end(),
                         [&](const char* name) { return priority == QLatin1String(name); });
        if (level == kPriorities.end())
            throw EExchangeError(line, QStringLiteral("not a priority: ") + priority);
        item.Priority = qint32(level - kPriorities.begin());
        const QString due = value("due");
        const std::optional<TDateTime> day = DayOfIso(due);
        if (!due.isEmpty() && !day)
            throw EExchangeError(line, QStringLiteral("not a date: ") + due);
        item.DueDate = day.value_or(0);
        item.DateCreation = Moment(value("created"), line);
        item.DateModification = Moment(value("modified"), line);
        bool number = true;
        const QString position = value("position");
        item.Pos = position.isEmpty() ? 0 : position.toInt(&number);
        if (!number)
            throw EExchangeError(line, QStringLiteral("not a position: ") + position);
        tasks.push_back({std::move(item), {}});
    }
    return tasks;
}
