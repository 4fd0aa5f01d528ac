#include "sync/TodoMapping.h"

#include "exchange/ExchangeError.h"
#include "exchange/ICalendarParse.h"
#include "exchange/ICalendarTodo.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QList>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

namespace {

// The search for a recurring task's next occurrence is bounded: libical
// tries each period of a rule's frequency in turn, so that a rule which
// matches rarely or never (every second of a year's 366th day) would keep it
// busy for hours. The search looks no further than kSearchPeriods periods
// (nor kSearchDays days), takes at most kSearchOccurrences occurrences that
// do not pass the current one, and gives up after kSearchTime.
constexpr qint64 kSearchPeriods = 10000;
constexpr qint64 kSearchDays = 366000;
constexpr int kSearchOccurrences = 1000;
constexpr std::chrono::milliseconds kSearchTime{500};

constexpr qint64 kDaySeconds = 86400;

// The index among the VTODOs of the one that holds the task; -1 for none.
qsizetype MasterIndex(const std::vector<icalcomponent*>& todos)
{
    for (qsizetype i = 0; i < qsizetype(todos.size()); ++i) {
        if (!icalcomponent_get_first_property(todos[i], ICAL_RECURRENCEID_PROPERTY))
            return i;
    }
    return todos.empty() ? -1 : 0;
}

QByteArray PropertyText(icalproperty* property)
{
    char* text = icalproperty_as_ical_string_r(property);
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}

// The lines of every property of a kind (of an X- property: of that name).
QByteArray PropertyLines(icalcomponent* todo, icalproperty_kind kind, const char* xName = nullptr)
{
    QByteArray lines;
    for (icalproperty* property = icalcomponent_get_first_property(todo, kind); property;
         property = icalcomponent_get_next_property(todo, kind)) {
        if (!xName || qstricmp(icalproperty_get_x_name(property), xName) == 0)
            lines += PropertyText(property);
    }
    return lines;
}

// A day of a DATE or DATE-TIME value, as it is written (no zone applied).
QDate WrittenDay(const icaltimetype& time)
{
    return QDate(time.year, time.month, time.day);
}

// Moves a date or date-time property by whole days and seconds of wall-clock
// time, keeping its parameters (TZID, VALUE) and its form.
void MoveProperty(icalproperty* property, int days, int seconds)
{
    icaltimetype time = icalproperty_get_datetime_with_component(property, nullptr);
    icaltime_adjust(&time, days, 0, 0, time.is_date ? 0 : seconds);
    icalvalue* value = time.is_date ? icalvalue_new_date(time) : icalvalue_new_datetime(time);
    icalproperty_set_value(property, value);
}

// The seconds of one period of a rule's frequency, a month and a year at
// their longest.
qint64 PeriodSeconds(icalrecurrencetype_frequency frequency)
{
    switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE:
        return 1;
    case ICAL_MINUTELY_RECURRENCE:
        return 60;
    case ICAL_HOURLY_RECURRENCE:
        return 3600;
    case ICAL_DAILY_RECURRENCE:
        return kDaySeconds;
    case ICAL_WEEKLY_RECURRENCE:
        return 7 * kDaySeconds;
    case ICAL_MONTHLY_RECURRENCE:
        return 31 * kDaySeconds;
    default:
        return 366 * kDaySeconds;
    }
}

// The rule as the search takes it: ending kSearchPeriods of its periods
// after from at the latest (libical tries the periods one by one, and checks
// the end as it goes).
icalrecurrencetype SearchedRule(icalrecurrencetype rule, const icaltimetype& from)
{
    const qint64 seconds =
        PeriodSeconds(rule.freq) * std::max<qint64>(rule.interval, 1) * kSearchPeriods;
    const qint64 days =
        from.is_date ? (seconds + kDaySeconds - 1) / kDaySeconds : seconds / kDaySeconds;
    icaltimetype end = from;
    icaltime_adjust(&end, int(std::min(days, kSearchDays)), 0, 0,
                    from.is_date ? 0 : int(seconds % kDaySeconds));
    if (icaltime_is_null_time(rule.until) || icaltime_compare(end, rule.until) < 0)
        rule.until = end;
    return rule;
}

// The first occurrence of a rule after from, within the search's bounds;
// a null time when there is none.
icaltimetype NextOccurrence(const icalrecurrencetype& rule, const icaltimetype& from)
{
    icalrecur_iterator* occurrences = icalrecur_iterator_new(SearchedRule(rule, from), from);
    if (!occurrences)
        return icaltime_null_time();
    const QDeadlineTimer deadline(kSearchTime);
    icaltimetype next = icaltime_null_time();
    for (int i = 0; i < kSearchOccurrences && !deadline.hasExpired(); ++i) {
        next = icalrecur_iterator_next(occurrences);
        if (icaltime_is_null_time(next) || icaltime_compare(next, from) > 0)
            break;
    }
    icalrecur_iterator_free(occurrences);
    return icaltime_compare(next, from) > 0 ? next : icaltime_null_time();
}

// Moves DTSTART and DUE of a recurring todo to its next occurrence; false
// when the rule has none (within the search's bounds).
bool Advance(icalcomponent* todo)
{
    icalproperty* rule = icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY);
    icalproperty* start = icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY);
    icalproperty* due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
    icalproperty* anchor = start ? start : due;
    if (!rule || !anchor)
        return false;
    const icaltimetype from = icalproperty_get_datetime_with_component(anchor, nullptr);
    const icaltimetype next = NextOccurrence(icalproperty_get_rrule(rule), from);
    if (icaltime_is_null_time(next))
        return false;
    const int days = int(WrittenDay(from).daysTo(WrittenDay(next)));
    const int seconds = (next.hour - from.hour) * 3600 + (next.minute - from.minute) * 60 +
                        (next.second - from.second);
    for (icalproperty* property : {start, due}) {
        if (property)
            MoveProperty(property, days, seconds);
    }
    return true;
}

// The new DUE of a todo for a due day (none: no DUE). A DUE with a time
// keeps its time, time zone and form, moved by the days between its local
// day and the new one.
void SetDue(icalcomponent* todo, TDateTime oldDay, TDateTime newDay, icalcomponent* fresh)
{
    icalproperty* due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
    const bool timed =
        due && !icalproperty_get_datetime_with_component(due, nullptr).is_date && oldDay > 0;
    if (timed && newDay > 0) {
        MoveProperty(due, int(QDateFromDateTime(oldDay).daysTo(QDateFromDateTime(newDay))), 0);
        return;
    }
    while (due) {
        icalcomponent_remove_property(todo, due);
        icalproperty_free(due);
        due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
    }
    if (icalproperty* day = icalcomponent_get_first_property(fresh, ICAL_DUE_PROPERTY))
        icalcomponent_add_property(todo, icalproperty_new_clone(day));
}

// The new lines of the properties to rewrite, by upper-case name; an empty
// text removes the property.
using TEdits = std::map<QByteArray, QByteArray>;

QByteArray NameOf(const QByteArray& line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';')
        ++end;
    return line.left(end).trimmed().toUpper();
}

// Base with the edited properties of its master VTODO (the master-th of
// its VTODOs) replaced: each at the place of its first line, a new one
// before the VTODO's first component or its END. Other lines are copied as
// they are, folding included; every line ends in CR LF, as iCalendar wants,
// also in a text read from an XML reply (which turned its CR LF into LF) or
// one whose last line had no end.
QByteArray Splice(const QByteArray& base, qsizetype master, const TEdits& edits)
{
    QList<QByteArray> lines = base.split('\n');
    if (base.endsWith('\n'))
        lines.removeLast();

    QByteArray result;
    std::map<QByteArray, bool> written;
    qsizetype todoCount = -1;
    int depth = 0;
    int todoDepth = -1;
    bool dropping = false;
    const auto writePending = [&] {
        for (const auto& [name, text] : edits) {
            if (!written[name])
                result += text;
            written[name] = true;
        }
    };
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (!dropping)
                result += line + "\r\n";
            continue;
        }
        dropping = false;
        const QByteArray name = NameOf(line);
        const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed().toUpper();
        const bool inMaster = todoDepth >= 0 && depth == todoDepth;
        if (name == "BEGIN") {
            if (inMaster)
                writePending();
            ++depth;
            if (value == "VTODO" && ++todoCount == master)
                todoDepth = depth;
        } else if (name == "END") {
            if (inMaster) {
                writePending();
                todoDepth = -1;
            }
            --depth;
        } else if (inMaster && edits.count(name)) {
            dropping = true;
            if (!written[name])
                result += edits.at(name);
            written[name] = true;
            continue;
        }
        result += line + "\r\n";
    }
    // A VTODO left open still gets its new properties.
    if (todoDepth >= 0)
        writePending();
    return result;
}

// A new calendar that holds the task alone.
QByteArray NewText(const TItem& task, const QString& uid)
{
    const TIcalComponent calendar = NewCalendar();
    icalcomponent_add_component(calendar.get(), NewTodo(task, uid).release());
    return IcalText(calendar.get());
}

// Whether text reads back as the task as written (its new VTODO read): its
// text, note, priority and position, and its status and due day unless a
// recurring task moved on.
bool Holds(const QByteArray& text, const TItem& task, bool advanced)
{
    const std::optional<TExchangeTask> read = ReadTodo(text);
    if (!read)
        return false;
    const TItem& item = read->Item;
    return item.Text == task.Text && item.Note == task.Note && item.Priority == task.Priority &&
           item.Pos == task.Pos &&
           (advanced ||
            (item.Status == task.Status && DateOf(item.DueDate) == DateOf(task.DueDate)));
}

} // namespace

std::optional<TExchangeTask> ReadTodo(const QByteArray& text)
{
    const TIcalComponent root = ParseICalendar(text);
    const std::vector<icalcomponent*> todos = TodosOf(root.get(), true);
    const qsizetype master = MasterIndex(todos);
    if (master < 0)
        return std::nullopt;
    return TaskOfTodo(todos[master]);
}

QByteArray WriteTodo(const QByteArray& base, const TItem& task, const QString& uid,
                     bool* repeatEnded)
{
    if (repeatEnded)
        *repeatEnded = false;
    TIcalComponent root;
    try {
        root = ParseICalendar(base);
    } catch (const EExchangeError&) {
        // A damaged text is written anew, as one the splice cannot follow.
        return NewText(task, uid);
    }
    const std::vector<icalcomponent*> todos = TodosOf(root.get(), true);
    const qsizetype master = MasterIndex(todos);
    if (master < 0)
        return NewText(task, uid);
    icalcomponent* todo = todos[master];
    const TItem before = TaskOfTodo(todo).Item;
    const TIcalComponent fresh = NewTodo(task, uid);
    const bool done = task.Status == 2;

    TEdits edits;
    const auto take = [&](const char* name, icalproperty_kind kind) {
        edits[name] = PropertyLines(fresh.get(), kind);
    };
    if (task.Text != before.Text)
        take("SUMMARY", ICAL_SUMMARY_PROPERTY);
    if (task.Note != before.Note)
        take("DESCRIPTION", ICAL_DESCRIPTION_PROPERTY);
    const bool dueChanged =
        DateOf(task.DueDate) != DateOf(before.DueDate) && (task.DueDate > 0 || before.DueDate > 0);
    if (dueChanged) {
        SetDue(todo, before.DueDate, task.DueDate, fresh.get());
        edits["DURATION"] = QByteArray();
    }
    const bool statusChanged = done != (before.Status == 2);
    const bool advanced = statusChanged && done && Advance(todo);
    if (repeatEnded)
        *repeatEnded = statusChanged && done && !advanced &&
                       icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY);
    if (advanced)
        edits["DTSTART"] = PropertyLines(todo, ICAL_DTSTART_PROPERTY);
    if (dueChanged || advanced)
        edits["DUE"] = PropertyLines(todo, ICAL_DUE_PROPERTY);
    if (statusChanged && !advanced) {
        take("STATUS", ICAL_STATUS_PROPERTY);
        take("COMPLETED", ICAL_COMPLETED_PROPERTY);
        if (icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY)) {
            icalproperty* percent = icalproperty_new_percentcomplete(done ? 100 : 0);
            edits["PERCENT-COMPLETE"] = PropertyText(percent);
            icalproperty_free(percent);
        }
    }
    if (task.Priority != before.Priority)
        take("PRIORITY", ICAL_PRIORITY_PROPERTY);
    if (task.Pos != before.Pos)
        edits[IcalSortOrder] = PropertyLines(fresh.get(), ICAL_X_PROPERTY, IcalSortOrder);
    if (edits.empty())
        return base;
    take("LAST-MODIFIED", ICAL_LASTMODIFIED_PROPERTY);
    take("DTSTAMP", ICAL_DTSTAMP_PROPERTY);
    const QByteArray spliced = Splice(base, master, edits);
    // A damaged text whose lines the splice cannot follow is written anew:
    // the task's values come first.
    if (!Holds(spliced, TaskOfTodo(fresh.get()).Item, advanced))
        return NewText(task, uid);
    return spliced;
}
