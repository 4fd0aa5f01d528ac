#pragma once

#include "planning/QuickAddReader.h"

#include <QLocale>
#include <QString>

// What the reader understood, plainly, in the program's language:
// "Due Fri 18 Dec · Priority: do"; a day of another year without its
// weekday: "Due 5 Jan 2027".
// Empty when it understood nothing.
QString QuickAddSummary(const TQuickAdd& read, const QLocale& locale, const QDate& today);
