#pragma once

#include "exchange/ICalendarTodo.h"

#include <QByteArray>
#include <vector>

// The one reader of iCalendar text from outside, a file to import or a
// server's item alike.

// Throws EExchangeError naming the line of a NUL byte, or of a BEGIN nested
// deeper than the bound: such a text is damaged, and libical, which ends its
// texts at a NUL and frees components by recursion, is never given it. So is
// a text with a SUMMARY or DESCRIPTION longer than a task's text or note may
// be (TaskLimits::kMaxFieldBytes).
void CheckICalendar(const QByteArray& text);

// The components of text as libical parses them, once CheckICalendar has
// passed it: none for an empty text or one libical makes nothing of. A
// leading byte-order mark is dropped.
TIcalComponent ParseICalendar(const QByteArray& text);

// The VTODOs under root in the order of their BEGIN lines, walked with a
// stack of our own; with nested, also those inside another VTODO.
std::vector<icalcomponent*> TodosOf(icalcomponent* root, bool nested);
