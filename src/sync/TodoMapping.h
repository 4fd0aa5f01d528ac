#pragma once

#include "exchange/ExchangeTask.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A task and the text of its CalDAV item, both ways, with the values mapped
// as in exchange/ICalendarTodo.h.

// The task that an item's text holds: its VTODO (the one without
// RECURRENCE-ID when the item holds several); none when the text holds no
// VTODO. Throws EExchangeError for a damaged text (see ParseICalendar).
std::optional<TExchangeTask> ReadTodo(const QByteArray& text);

// The item's text for task under uid. Without base, a new calendar. With
// base (the item's text as last fetched) the result is that text with only
// the properties of the values that differ from base's rewritten, and
// LAST-MODIFIED and DTSTAMP set to the task's modification when any did:
// every other line (categories, alarms, RELATED-TO, attachments, other
// programs' X- properties, other components) stays byte for byte. A DUE
// with a time keeps its time and time zone when its day changes. A
// recurring task (RRULE) done here moves DTSTART and DUE to its next
// occurrence and stays to do, as calendar programs do; ReadTodo of the
// result gives the values the task then has. When its rule gives no next
// occurrence (none left, or none within the search's bounds), the task is
// done, and repeatEnded says so. A damaged base is written anew.
QByteArray WriteTodo(const QByteArray& base, const TItem& task, const QString& uid,
                     bool* repeatEnded = nullptr);
