#pragma once

#include "exchange/ExchangeTask.h"

#include <libical/ical.h>
#include <memory>

// A task as one VTODO, both ways: what the iCalendar file format and the
// CalDAV sync share.
//
// SUMMARY is the text, DESCRIPTION the note; STATUS COMPLETED or CANCELLED,
// or a COMPLETED stamp, is done, anything else to do; DUE is read as its
// local day and written as a date; PRIORITY 1, 3, 6, 9 for do, plan,
// delegate, eliminate, read back 1-2, 3-5, 6-8, 9 (0 or none: not set);
// CREATED (else DTSTAMP) and LAST-MODIFIED (else COMPLETED, else the
// creation) are the stamps; X-APPLE-SORT-ORDER the manual position.

struct TIcalComponentFree
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using TIcalComponent = std::unique_ptr<icalcomponent, TIcalComponentFree>;

// The name of the manual position's property.
inline constexpr char IcalSortOrder[] = "X-APPLE-SORT-ORDER";

// The PRIORITY of a level 1 to 4; 0 for not set.
int PriorityValue(qint32 level);
// The level of a PRIORITY value.
qint32 PriorityLevel(int value);

// The task that a VTODO holds, with its UID.
TExchangeTask TaskOfTodo(icalcomponent* todo);
// A new VTODO of task under uid, with DTSTAMP and LAST-MODIFIED at its
// modification and COMPLETED at its modification when done.
TIcalComponent NewTodo(const TItem& task, const QString& uid);
// A new VCALENDAR with VERSION and PRODID.
TIcalComponent NewCalendar();
// The text of a component, lines ended by CR LF and folded.
QByteArray IcalText(icalcomponent* component);
