#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// How a date edit shows a day and reads back what the user typed.

// The day in the locale's short date format; an invalid date gives "".
QString FormatDateText(const QDate& date, const QLocale& locale);

// Reads a day typed in the locale's short date format (leading zeros optional,
// the year with two or four digits) or as ISO year-month-day, blanks around it
// ignored. A two-digit year falls in the hundred years around referenceYear
// (from 50 years before to 49 years after). Text that is no day gives an
// invalid date.
QDate ParseDateText(const QString& text, const QLocale& locale, int referenceYear);
