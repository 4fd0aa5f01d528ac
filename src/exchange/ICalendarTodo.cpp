#include "exchange/ICalendarTodo.h"

#include "exchange/ExchangeText.h"

#include <QDateTime>
#include <algorithm>
#include <cstdlib>

namespace {

// The PRIORITY of do, plan, delegate and eliminate.
constexpr int kPriorityValues[] = {1, 3, 6, 9};

// libical writes the years 1 to 3000 only: a later time comes out as zeros,
// which no reader takes. A time beyond them is written at the nearer end.
const QDate FirstWritableDay(1, 1, 1);
const QDate LastWritableDay(3000, 12, 31);

icaltimetype UtcTime(TDateTime value)
{
    const QDateTime moment = std::clamp(QDateTimeFromDateTime(value).toUTC(),
                                        QDateTime(FirstWritableDay, QTime(0, 0), Qt::UTC),
                                        QDateTime(LastWritableDay, QTime(23, 59, 59), Qt::UTC));
    return icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), 0,
                                         icaltimezone_get_utc_timezone());
}

icaltimetype DayTime(TDateTime value)
{
    const QDate day = std::clamp(QDateFromDateTime(value), FirstWritableDay, LastWritableDay);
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

// The local time of a property's date-time value; 0 without the property, and
// for a time beyond what can be written back.
TDateTime PropertyTime(icalcomponent* todo, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(todo, kind);
    if (!property)
        return 0;
    const TDateTime value = LocalOf(icalproperty_get_datetime_with_component(property, todo));
    return value < DateTimeFromQDate(LastWritableDay.addDays(1)) ? value : 0;
}

qint32 SortOrder(icalcomponent* todo)
{
    for (icalproperty* property = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(property), IcalSortOrder) == 0)
            return QByteArray(icalproperty_get_x(property)).trimmed().toInt();
    }
    return 0;
}

// A text value as UTF-8 with "\n" for every line end: libical writes a
// carriage return as it is, which ends the line for the readers. A NUL,
// which no iCalendar text can hold and at which libical would cut the text,
// is written as U+FFFD, the character that stands for one that cannot be.
QByteArray TextValue(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(0), QChar::ReplacementCharacter);
    return text.toUtf8();
}

bool IsDone(icalcomponent* todo)
{
    const icalproperty_status status = icalcomponent_get_status(todo);
    return icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY) != nullptr ||
           status == ICAL_STATUS_COMPLETED || status == ICAL_STATUS_CANCELLED;
}

} // namespace

int PriorityValue(qint32 level)
{
    return level >= 1 && level <= 4 ? kPriorityValues[level - 1] : 0;
}

qint32 PriorityLevel(int value)
{
    if (value <= 0 || value > 9)
        return 0;
    qint32 level = 1;
    while (level < 4 && value >= kPriorityValues[level])
        ++level;
    return level;
}

TExchangeTask TaskOfTodo(icalcomponent* todo)
{
    TExchangeTask task;
    TItem& item = task.Item;
    task.Uid = Utf8Text(icalcomponent_get_uid(todo));
    item.Text = Utf8Text(icalcomponent_get_summary(todo));
    item.Note = Utf8Text(icalcomponent_get_description(todo));
    item.Status = IsDone(todo) ? 2 : 1;
    if (icalproperty* priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY))
        item.Priority = PriorityLevel(icalproperty_get_priority(priority));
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

TIcalComponent NewTodo(const TItem& task, const QString& uid)
{
    TIcalComponent todo(icalcomponent_new_vtodo());
    icalcomponent_set_uid(todo.get(), uid.toUtf8().constData());
    icalcomponent_set_dtstamp(todo.get(), UtcTime(task.DateModification));
    icalcomponent_set_summary(todo.get(), TextValue(task.Text).constData());
    if (!task.Note.isEmpty())
        icalcomponent_set_description(todo.get(), TextValue(task.Note).constData());
    const bool done = task.Status == 2;
    icalcomponent_set_status(todo.get(), done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION);
    if (done)
        icalcomponent_add_property(todo.get(),
                                   icalproperty_new_completed(UtcTime(task.DateModification)));
    if (task.DueDate > 0)
        icalcomponent_set_due(todo.get(), DayTime(task.DueDate));
    if (const int priority = PriorityValue(task.Priority))
        icalcomponent_add_property(todo.get(), icalproperty_new_priority(priority));
    icalcomponent_add_property(todo.get(), icalproperty_new_created(UtcTime(task.DateCreation)));
    icalcomponent_add_property(todo.get(),
                               icalproperty_new_lastmodified(UtcTime(task.DateModification)));
    icalproperty* order = icalproperty_new_x(QByteArray::number(task.Pos).constData());
    icalproperty_set_x_name(order, IcalSortOrder);
    icalcomponent_add_property(todo.get(), order);
    return todo;
}

TIcalComponent NewCalendar()
{
    return TIcalComponent(icalcomponent_vanew(
        ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
        icalproperty_new_prodid("-//Notavo//Notavo//EN"), static_cast<void*>(nullptr)));
}

QByteArray IcalText(icalcomponent* component)
{
    char* text = icalcomponent_as_ical_string_r(component);
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}
