#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// How a date edit shows a day and reads back what the user typed. A two-digit
// year stands for the year in the hundred years around referenceYear (from 50
// years before to 49 after), so every shown day reads back as the same day.

// The day in the locale's short date format; a day outside the window of a
// two-digit year is shown with its four digits. An invalid date gives "".
QString FormatDateText(const QDate& date, const QLocale& locale, int referenceYear);

// Reads a day typed in the locale's short date format (leading zeros optional,
// the year with two or four digits) or as ISO year-month-day, blanks around it
// ignored. Text that is no day gives an invalid date.
QDate ParseDateText(const QString& text, const QLocale& locale, int referenceYear);
