#pragma once

#include "planning/QuickAddReader.h"

#include <QLocale>
#include <QString>

// What the reader understood, plainly, in the program's language:
// "Due Fri 18 Dec · Priority: do" (the year shown when it is not today's).
// Empty when it understood nothing.
QString QuickAddSummary(const TQuickAdd& read, const QLocale& locale, const QDate& today);
