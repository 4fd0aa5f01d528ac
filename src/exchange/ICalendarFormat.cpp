#include "exchange/ICalendarFormat.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <cstdlib>
#include <libical/ical.h>
#include <memory>

namespace {

constexpr char kSortOrder[] = "X-APPLE-SORT-ORDER";
// The PRIORITY of do, plan, delegate and eliminate.
constexpr int kPriorityValues[] = {1, 3, 6, 9};

struct TComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

icaltimetype UtcTime(TDateTime value)
{
    const QDateTime moment = QDateTimeFromDateTime(value);
    return icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), 0,
                                         icaltimezone_get_utc_timezone());
}

icaltimetype DayTime(TDateTime value)
{
    const QDate day = QDateFromDateTime(value);
    icaltimetype time = icaltime_null_date();
    time.year = day.year();
    time.month = day.month();
    time.day = day.day();
    return time;
}

// A UTC time, one in a time zone or a floating one, as local wall-clock time;
// 0 for a null time.
TDateTime LocalOf(icaltimetype time)
{
    if (icaltime_is_null_time(time))
        return 0;
    if (time.is_date)
        return DateTimeFromQDate(QDate(time.year, time.month, time.day));
    if (icaltime_is_utc(time) || time.zone != nullptr)
        return DateTimeFromQDateTime(QDateTime::fromSecsSinceEpoch(
            icaltime_as_timet_with_zone(time, icaltime_get_timezone(time))));
    return DateTimeFromQDateTime(QDateTime(QDate(time.year, time.month, time.day),
                                           QTime(time.hour, time.minute, time.second)));
}

// The local time of a property's date-time value; 0 without the property.
TDateTime PropertyTime(icalcomponent* todo, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(todo, kind);
    return property ? LocalOf(icalproperty_get_datetime_with_component(property, todo)) : 0;
}

qint32 PriorityOf(int value)
{
    if (value <= 0 || value > 9)
        return 0;
    qint32 level = 1;
    while (level < 4 && value >= kPriorityValues[level])
        ++level;
    return level;
}

qint32 SortOrder(icalcomponent* todo)
{
    for (icalproperty* property = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(property), kSortOrder) == 0)
            return QByteArray(icalproperty_get_x(property)).trimmed().toInt();
    }
    return 0;
}

TExchangeTask TaskOf(icalcomponent* todo)
{
    TExchangeTask task;
    TItem& item = task.Item;
    task.Uid = QString::fromUtf8(icalcomponent_get_uid(todo));
    item.Text = QString::fromUtf8(icalcomponent_get_summary(todo));
    item.Note = QString::fromUtf8(icalcomponent_get_description(todo));
    const bool completed = icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY);
    item.Status = completed || icalcomponent_get_status(todo) == ICAL_STATUS_COMPLETED ? 2 : 1;
    if (icalproperty* priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY))
        item.Priority = PriorityOf(icalproperty_get_priority(priority));
    item.DueDate = DateOf(PropertyTime(todo, ICAL_DUE_PROPERTY));
    item.DateCreation = PropertyTime(todo, ICAL_CREATED_PROPERTY);
    if (item.DateCreation <= 0)
        item.DateCreation = PropertyTime(todo, ICAL_DTSTAMP_PROPERTY);
    item.DateModification = PropertyTime(todo, ICAL_LASTMODIFIED_PROPERTY);
    if (item.DateModification <= 0)
        item.DateModification = PropertyTime(todo, ICAL_COMPLETED_PROPERTY);
    if (item.DateModification <= 0)
        item.DateModification = item.DateCreation;
    item.Pos = SortOrder(todo);
    return task;
}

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
    QStringList open;
    int start = 0;
    bool checked = false;
    QString logical;
    const auto check = [&](int number, const QString& line) {
        checked = true;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            throw EExchangeError(number, QStringLiteral("not an iCalendar line"));
        const QString name =
            line.left(line.indexOf(QRegularExpression(QStringLiteral("[;:]")))).toUpper();
        const QString value = line.mid(colon + 1).trimmed().toUpper();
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
            if (logical.isEmpty())
                throw EExchangeError(int(i) + 1,
                                     QStringLiteral("a continued line without a line before"));
            logical += line.mid(1);
            continue;
        }
        if (!logical.isEmpty())
            check(start, logical);
        // A blank line holds nothing.
        logical = line.trimmed().isEmpty() ? QString() : line;
        start = int(i) + 1;
    }
    if (!logical.isEmpty())
        check(start, logical);
    if (!checked)
        throw EExchangeError(1, QStringLiteral("not an iCalendar file"));
    if (!open.isEmpty())
        throw EExchangeError(int(lines.size()), QStringLiteral("BEGIN:") + open.last() +
                                                    QStringLiteral(" is never closed"));
}

void CollectTodos(icalcomponent* component, std::vector<TExchangeTask>& tasks)
{
    if (icalcomponent_isa(component) == ICAL_VTODO_COMPONENT) {
        tasks.push_back(TaskOf(component));
        return;
    }
    for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         child; child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        CollectTodos(child, tasks);
}

} // namespace

QByteArray WriteICalendar(const std::vector<const TItem*>& tasks)
{
    const TComponent calendar(icalcomponent_vanew(
        ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
        icalproperty_new_prodid("-//Notavo//Notavo//EN"), static_cast<void*>(nullptr)));
    for (const TItem* task : tasks) {
        icalcomponent* todo = icalcomponent_new_vtodo();
        icalcomponent_set_uid(todo, StableUid(*task).toUtf8().constData());
        icalcomponent_set_dtstamp(todo, UtcTime(task->DateModification));
        icalcomponent_set_summary(todo, task->Text.toUtf8().constData());
        if (!task->Note.isEmpty())
            icalcomponent_set_description(todo, task->Note.toUtf8().constData());
        const bool done = task->Status == 2;
        icalcomponent_set_status(todo, done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION);
        if (done)
            icalcomponent_add_property(todo,
                                       icalproperty_new_completed(UtcTime(task->DateModification)));
        if (task->DueDate > 0)
            icalcomponent_set_due(todo, DayTime(task->DueDate));
        if (task->Priority >= 1 && task->Priority <= 4)
            icalcomponent_add_property(
                todo, icalproperty_new_priority(kPriorityValues[task->Priority - 1]));
        icalcomponent_add_property(todo, icalproperty_new_created(UtcTime(task->DateCreation)));
        icalcomponent_add_property(todo,
                                   icalproperty_new_lastmodified(UtcTime(task->DateModification)));
        icalproperty* order = icalproperty_new_x(QByteArray::number(task->Pos).constData());
        icalproperty_set_x_name(order, kSortOrder);
        icalcomponent_add_property(todo, order);
        icalcomponent_add_component(calendar.get(), todo);
    }
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray file(text);
    std::free(text);
    return file;
}

std::vector<TExchangeTask> ReadICalendar(const QByteArray& data)
{
    CheckLines(Utf8Lines(data));
    std::vector<TExchangeTask> tasks;
    QByteArray text = data;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    const TComponent root(icalparser_parse_string(text.constData()));
    if (root)
        CollectTodos(root.get(), tasks);
    return tasks;
}
