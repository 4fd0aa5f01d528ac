/*
 * Turns tasks into one iCalendar text and back, leaving the component tree to libical. Reading
 * goes over the same bytes twice: once to build the tree that the tasks come from, and once line
 * by line, purely to reject damage with a line number. Tasks are converted only after both passes
 * succeed, so a damaged file yields an exception and never a partial list.
 */
#include "exchange/ICalendarFormat.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeText.h"
#include "exchange/ICalendarParse.h"
#include "exchange/ICalendarTodo.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace {

// The properties whose values a task is made of: each must be readable.
const QSet<QString>& ReadProperties()
{
    static const QSet<QString> names{QStringLiteral("UID"),           QStringLiteral("SUMMARY"),
                                     QStringLiteral("DESCRIPTION"),   QStringLiteral("STATUS"),
                                     QStringLiteral("COMPLETED"),     QStringLiteral("DUE"),
                                     QStringLiteral("PRIORITY"),      QStringLiteral("CREATED"),
                                     QStringLiteral("LAST-MODIFIED"), QStringLiteral("DTSTAMP")};
    return names;
}

// Checks the nesting of the components and the values that a task is made
// of, line by line, for the line numbers that libical's parser does not give.
void CheckLines(const QStringList& lines)
{
    // The components opened and not yet closed, innermost last.
    QStringList open;
    int start = 0;
    bool checked = false;
    QString logical;
    // Takes one whole logical line and the number of the physical line where it began.
    const auto check = [&](int number, const QString& line) {
        checked = true;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            throw EExchangeError(number, QStringLiteral("not an iCalendar line"));
        // The name ends at the first ";" or ":", so parameters are left out:
        // "DUE;VALUE=DATE:20240105" gives "DUE".
        const QString name =
            line.left(line.indexOf(QRegularExpression(QStringLiteral("[;:]")))).toUpper();
        const QString value = line.mid(colon + 1).trimmed().toUpper();
        // Outside every component only BEGIN:VCALENDAR passes, which also means that open.last()
        // below always has an element to return. A second calendar may follow a closed one.
        if (open.isEmpty() &&
            !(name == QLatin1String("BEGIN") && value == QLatin1String("VCALENDAR")))
            throw EExchangeError(number, QStringLiteral("not inside BEGIN:VCALENDAR"));
        if (name == QLatin1String("BEGIN")) {
            open.append(value);
        } else if (name == QLatin1String("END")) {
            if (open.last() != value)
                throw EExchangeError(number, QStringLiteral("END:") + value +
                                                 QStringLiteral(" closes BEGIN:") + open.last());
            open.removeLast();
        } else if (open.last() == QLatin1String("VTODO") && ReadProperties().contains(name)) {
            // An empty text is a valid value that libical will not parse alone.
            icalproperty* property = icalproperty_new_from_string(line.toUtf8().constData());
            if (!property && !value.isEmpty())
                throw EExchangeError(number,
                                     QStringLiteral("a value that cannot be read: ") + name);
            icalproperty_free(property);
        }
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t'))) {
            // A blank line empties logical too, so a continuation right after one is refused.
            if (logical.isEmpty())
                throw EExchangeError(int(i) + 1,
                                     QStringLiteral("a continued line without a line before"));
            // Just the one folding character goes; further spaces belong to the value.
            logical += line.mid(1);
            continue;
        }
        if (!logical.isEmpty())
            check(start, logical);
        // A blank line holds nothing.
        logical = line.trimmed().isEmpty() ? QString() : line;
        start = int(i) + 1;
    }
    // No later line triggers the check of the last logical line.
    if (!logical.isEmpty())
        check(start, logical);
    // Nothing was checked, so the file is empty or holds only blank lines.
    if (!checked)
        throw EExchangeError(1, QStringLiteral("not an iCalendar file"));
    // The missing END has no line of its own; the file's last line is reported.
    if (!open.isEmpty())
        throw EExchangeError(int(lines.size()), QStringLiteral("BEGIN:") + open.last() +
                                                    QStringLiteral(" is never closed"));
}

} // namespace

QByteArray WriteICalendar(const std::vector<const TItem*>& tasks,
                          const QHash<qint64, QString>& syncUids)
{
    const TIcalComponent calendar = NewCalendar();
    // The calendar takes ownership of each added component, hence release(): keeping it in its own
    // smart pointer would free it twice.
    for (const TItem* task : tasks)
        icalcomponent_add_component(calendar.get(),
                                    NewTodo(*task, UidOf(*task, syncUids)).release());
    return IcalText(calendar.get());
}

std::vector<TExchangeTask> ReadICalendar(const QByteArray& data)
{
    const TIcalComponent root = ParseICalendar(data);
    CheckLines(Utf8Lines(data));
    std::vector<TExchangeTask> tasks;
    for (icalcomponent* todo : TodosOf(root.get(), false))
        tasks.push_back(TaskOfTodo(todo));
    return tasks;
}
